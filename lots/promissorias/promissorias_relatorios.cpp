#include "lots/promissorias/promissorias_relatorios.h"

#include "rentals/pessoas/empresa_relatorios.h"
#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace promissorias {

using namespace relatorio;

namespace {

namespace P = campos::Promissoria;

const Fonte Normal = Fonte::emPixels(QStringLiteral("Verdana"), 11);
const Fonte Titulo = Fonte::emPixels(QStringLiteral("Verdana"), 11, Negrito);

const QStringList CamposNota = {P::Codigo,   P::Numero, P::Vencimento, P::Valor,          P::DataExtenso,
                                P::Emitente, P::Cpf,    P::Rg,         P::Endereco,       P::Data,
                                P::Bairro,   P::Pago,   P::Favorecido, P::QuemFavorecido, P::Descricao};

struct Agencia {
    QString nome, cnpj, cidade;
};

Agencia lerAgencia(db::Database& banco)
{
    const relatorio::DadosEmpresa d = cadastros::lerDadosEmpresa(banco);
    Agencia a;
    a.nome = d.nome;
    a.cnpj = d.cnpj;
    a.cidade = d.cidade;
    return a;
}

// The grey strip at the note's left edge, NOTA PROMISSÓRIA written upwards.
void faixaLateral(Banda& b)
{
    b.desenho({0, 0, 68, 440}, [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(200, 200, 200));
        p.save();
        p.translate(r.left() + r.width() / 2, r.bottom() - 20);
        p.rotate(-90);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(26);
        f.setBold(true);
        // Drawn as outlines: a picture, not text of the note.
        QPainterPath caminho;
        caminho.addText(0, 9, f, QStringLiteral("NOTA PROMISSÓRIA"));
        const qreal largura = caminho.boundingRect().width();
        p.translate((r.height() - 40 - largura) / 2, 0);
        p.fillPath(caminho, QColor(120, 120, 120));
        p.restore();
    });
}

// A faded emblem behind the text.
void brasao(Banda& b)
{
    b.desenho({159, 20, 400, 401}, [](QPainter& p, const QRectF& r) {
        p.save();
        p.setPen(QPen(QColor(235, 235, 235), 6));
        p.drawEllipse(r.adjusted(40, 40, -40, -40));
        p.drawEllipse(r.adjusted(90, 90, -90, -90));
        p.restore();
    });
}

Texto& rotulo(Banda& b, qreal x, qreal y, qreal w, const QString& t)
{
    return b.rotulo({x, y, w, 16}, t).fonte(Titulo);
}

// The smallest size a value of the note is printed in so that it comes out
// whole (a long address, a name, the value in words).
constexpr qreal MenorFonte = 6;

Texto& valor(Banda& b, qreal x, qreal y, qreal w, const char* campo)
{
    return b.campo({x, y, w, 16}, QString::fromLatin1(campo)).fonte(Normal).caber(MenorFonte).cortar();
}

} // namespace

std::unique_ptr<LinhasDados> linhasNotas(db::Database& banco, std::optional<FaixaCodigos> faixa, qint64 codigo)
{
    const Agencia agencia = lerAgencia(banco);
    QStringList campos = CamposNota;
    campos << QStringLiteral("Extenso") << QStringLiteral("NomeFavorecido") << QStringLiteral("DocFavorecido")
           << QStringLiteral("Cidade");
    auto linhas = std::make_unique<LinhasDados>(campos);

    db::Query q(banco);
    if (faixa) {
        q.setSql(QStringLiteral("SELECT * FROM promissoria WHERE codigo >= :de AND codigo <= :ate ORDER BY codigo"));
        q.bind(QStringLiteral("de"), faixa->de);
        q.bind(QStringLiteral("ate"), faixa->ate);
    } else {
        q.setSql(QStringLiteral("SELECT * FROM promissoria WHERE codigo = :codigo"));
        q.bind(QStringLiteral("codigo"), codigo);
    }
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(P::TABELA)))
        q.setTipos(*def);
    q.open();
    db::Query cliente(banco, QStringLiteral("SELECT nome, cpf_cnpj FROM clientes WHERE codigo = :codigo"));
    for (; !q.eof(); q.next()) {
        QVariantList v;
        for (const QString& c : CamposNota)
            v << q.campo(c.toLower()).value();
        v << PorExtenso(q.campo(P::Valor).asCurrency());
        QString nome, doc;
        if (q.campo(P::QuemFavorecido).asInteger() == 2) {
            nome = agencia.nome;
            doc = agencia.cnpj;
        } else if (!q.campo(P::Favorecido).isNull()) {
            cliente.close();
            cliente.bind(QStringLiteral("codigo"), q.campo(P::Favorecido).asInteger());
            cliente.open();
            if (!cliente.eof()) {
                nome = cliente.campo(campos::Clientes::Nome).asString();
                doc = cliente.campo(campos::Clientes::CPF_CNPJ).asString();
            }
        }
        v << nome << doc << agencia.cidade;
        linhas->adicionar(v);
    }
    return linhas;
}

std::unique_ptr<Relatorio> relatorioPromissorias(std::unique_ptr<LinhasDados> linhas)
{
    auto r = std::make_unique<Relatorio>();
    r->fontePadrao = Normal;
    r->definirDados(std::move(linhas));

    Banda& b = r->detalhe(440);
    faixaLateral(b);
    brasao(b);
    rotulo(b, 440, 24, 110, QStringLiteral("Vencimento em"));
    valor(b, 552, 24, 160, P::Vencimento);
    rotulo(b, 88, 48, 22, QStringLiteral("Nº"));
    valor(b, 112, 48, 300, P::Numero);
    rotulo(b, 440, 48, 40, QStringLiteral("Valor"));
    valor(b, 480, 48, 230, P::Valor).moeda();
    rotulo(b, 88, 72, 40, QStringLiteral("Ao(s)"));
    valor(b, 130, 72, 466, P::DataExtenso);
    rotulo(b, 600, 72, 118, QStringLiteral("pagarei(emos)"));
    rotulo(b, 88, 96, 206, QStringLiteral("por esta NOTA PROMISSÓRIA a"));
    b.campo({296, 96, 420, 16}, QStringLiteral("NomeFavorecido")).fonte(Normal).caber(MenorFonte).cortar();
    rotulo(b, 88, 112, 80, QStringLiteral("CNPJ / CPF"));
    b.campo({168, 112, 300, 16}, QStringLiteral("DocFavorecido")).fonte(Normal).caber(MenorFonte).cortar();
    rotulo(b, 88, 136, 190, QStringLiteral("ou a sua ordem a quantia de"));
    b.campo({280, 136, 438, 16}, QStringLiteral("Extenso")).fonte(Normal).caber(MenorFonte).cortar();
    rotulo(b, 88, 160, 300, QStringLiteral("em moeda corrente do país."));
    rotulo(b, 88, 192, 86, QStringLiteral("Pagável em"));
    valor(b, 176, 192, 540, P::Bairro);
    b.campo({68, 232, 200, 16}, QStringLiteral("Cidade"))
        .fonte(Normal)
        .alinhar(Qt::AlignRight | Qt::AlignTop)
        .caber(MenorFonte)
        .cortar();
    valor(b, 280, 232, 100, P::Data);
    b.rotulo({391, 236, 320, 16}, QString(55, QLatin1Char('.'))).fonte(Normal);
    rotulo(b, 447, 248, 100, QStringLiteral("Assinatura"));
    rotulo(b, 391, 264, 62, QStringLiteral("Emitente"));
    valor(b, 455, 264, 262, P::Emitente);
    rotulo(b, 391, 280, 74, QStringLiteral("CNPJ / CPF"));
    valor(b, 467, 280, 250, P::Cpf);
    rotulo(b, 391, 296, 50, QStringLiteral("RG / IE"));
    valor(b, 443, 296, 274, P::Rg);
    rotulo(b, 391, 312, 66, QStringLiteral("Endereço"));
    // The address takes the lines down to the signature lines, to the note's
    // right edge, in a smaller font when it is longer still.
    b.campo({459, 312, 258, 68}, QString::fromLatin1(P::Endereco))
        .fonte(Normal)
        .quebrarLinhas()
        .caber(MenorFonte)
        .cortar();
    b.rotulo({93, 384, 300, 16}, QString(37, QLatin1Char('_'))).fonte(Normal);
    b.rotulo({429, 384, 300, 16}, QString(37, QLatin1Char('_'))).fonte(Normal);

    Banda& f = b.filha(40);
    f.rotulo({8, 8, 705, 16}, QStringLiteral("Esta nota promissória refere-se a")).fonte(Titulo);
    f.textoRicoCampo({8, 24, 705, 14}, QString::fromLatin1(P::Descricao)).fonte(Normal);
    f.linha({0, 40}, {718, 40}).ancorarNaBase();
    return r;
}

} // namespace promissorias
