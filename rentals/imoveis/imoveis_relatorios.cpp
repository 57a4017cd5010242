#include "rentals/imoveis/imoveis_relatorios.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/relatorio.h"
#include "rentals/imoveis/imoveis_sql.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <QtCore/QHash>
#include <cmath>

namespace imoveis {

using namespace relatorio;
namespace I = campos::Imoveis;

namespace {

const Fonte Normal8(QStringLiteral("Arial"), 8);
const Fonte Negrito8(QStringLiteral("Arial"), 8, Negrito);
const Fonte Negrito10(QStringLiteral("Arial"), 10, Negrito);

qreal larguraUtil(const Relatorio& r)
{
    return r.papel.tamanhoPixels().width() - (r.papel.margens.left() + r.papel.margens.right()) * PixelsPorMm;
}

// Fields of the sheet rows: the shown text of each column.
const QStringList& camposFicha()
{
    static const QStringList l = [] {
        QStringList c{
            QStringLiteral("Codigo"),         QStringLiteral("StatusNome"),       QStringLiteral("ModalidadeNome"),
            QStringLiteral("CategoriaNome"),  QStringLiteral("TipoNome"),         QStringLiteral("CorretorNomeFicha"),
            QStringLiteral("CondominioNome"), QStringLiteral("ProprietarioNome"), QStringLiteral("ClienteNome"),
            QStringLiteral("FiadorNome"),     QStringLiteral("Visitantes"),       QStringLiteral("CorretorCodigo")};
        for (const char* f : {I::Referencia,
                              I::Endereco,
                              I::Bairro,
                              I::Cep,
                              I::Cidade,
                              I::Uf,
                              I::Telefone,
                              I::Celular,
                              I::Contrato,
                              I::Chaves,
                              I::Promotor,
                              I::Captador,
                              I::Placa,
                              I::Metragem,
                              I::AreaConstruida,
                              I::AreaTerreno,
                              I::Visita,
                              I::Dormitorios,
                              I::Salas,
                              I::Suites,
                              I::Lavabos,
                              I::Wc,
                              I::Lavanderias,
                              I::Quintal,
                              I::Cozinhas,
                              I::Closet,
                              I::Despensa,
                              I::Sacada,
                              I::SalaoFestas,
                              I::PiscInf,
                              I::PiscAdul,
                              I::EntLateral,
                              I::Playground,
                              I::AqCentral,
                              I::Interfone,
                              I::Sauna,
                              I::SlJogos,
                              I::Quadra,
                              I::Churrasqueira,
                              I::PortaoEletronico,
                              I::Garagens,
                              I::GarCobertas,
                              I::Lareira,
                              I::Jardim,
                              I::DormEmp,
                              I::WcEmp,
                              I::ligacao_agua,
                              I::ligacao_luz,
                              I::registro_caixa_agua,
                              I::Descricao,
                              I::Valor_venda,
                              I::Valor,
                              I::Iptu,
                              I::Condominio,
                              I::Metragens,
                              I::Cr_Centro,
                              I::Cr_Cima,
                              I::Cr_Baixo,
                              I::Cr_Esquerda,
                              I::Cr_Direita})
            c << QString::fromLatin1(f);
        return c;
    }();
    return l;
}

QString texto(db::Query& q, const QString& campo)
{
    db::Field* f = q.findField(campo);
    if (!f || f->isNull())
        return {};
    if (campo == QLatin1String(I::Codigo))
        return QString::number(qint64(std::floor(f->asFloat())));
    return f->displayText();
}

// The broker's code of a row; -1 when it has none.
int codigoCorretor(db::Field* f)
{
    return !f || f->isNull() ? -1 : int(std::floor(f->asFloat()));
}

// Whether the people of the current row may print for an exclusive broker
// (always, for everybody else).
std::function<bool(const Contexto&)> doCorretor(std::optional<int> corretor)
{
    if (!corretor)
        return {};
    return [c = *corretor](const Contexto& ctx) { return ctx.valor(QStringLiteral("CorretorCodigo")).toInt() == c; };
}

QString visitantes(db::Database& banco, int codigo)
{
    db::Query q(banco, QStringLiteral("SELECT c.nome AS nome, v.visitado AS visitado, v.data AS data, v.hora AS hora, "
                                      "v.retrospecto AS retrospecto FROM visita v LEFT JOIN clientes c "
                                      "ON c.codigo = v.cliente WHERE v.imovel = ? ORDER BY v.codigo"));
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(campos::Visita::TABELA)))
        q.setTipos(*def);
    q.addBindValue(codigo);
    QStringList l;
    for (q.open(); !q.eof(); q.next()) {
        const db::Field& vis = q.campo(campos::Visita::Visitado);
        l << QStringLiteral("Cliente: ") + q.campo(campos::Clientes::Nome).asString()
          << QStringLiteral("Visitou: ") + (vis.isNull()      ? QString()
                                            : vis.asBoolean() ? QStringLiteral("Sim")
                                                              : QStringLiteral("Não"))
          << QStringLiteral("Data: ") + q.campo(campos::Visita::Data).displayText() + QStringLiteral(" - Hora: ") +
                 q.campo(campos::Visita::Hora).asString()
          << QString() << QStringLiteral("Observações/Comentários:") << q.campo(campos::Visita::Retrospecto).asString()
          << QString() << QString();
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace

std::unique_ptr<LinhasDados> linhasFichas(db::Database& banco, const QList<int>& codigos)
{
    db::Query q(banco);
    abrirFichas(q, codigos);
    QHash<int, QVariantList> porCodigo;
    for (qint64 i = 0; i < q.recordCount(); ++i) {
        q.moveTo(i);
        QVariantList l;
        const int codigo = int(std::floor(q.campo(I::Codigo).asFloat()));
        for (const QString& c : camposFicha()) {
            if (c == QStringLiteral("Visitantes")) {
                l << visitantes(banco, codigo);
                continue;
            }
            if (c == QStringLiteral("CorretorCodigo")) {
                l << codigoCorretor(q.findField(QString::fromLatin1(I::Corretor)));
                continue;
            }
            const QString t = texto(q, c);
            // A person the property does not have prints as "-o-".
            const bool pessoa = c == QStringLiteral("ProprietarioNome") || c == QStringLiteral("ClienteNome") ||
                                c == QStringLiteral("FiadorNome");
            l << (pessoa && t.trimmed().isEmpty() ? QStringLiteral("-o-") : t);
        }
        porCodigo.insert(codigo, l);
    }
    auto linhas = std::make_unique<LinhasDados>(camposFicha());
    for (int c : codigos)
        if (porCodigo.contains(c))
            linhas->adicionar(porCodigo.value(c));
    return linhas;
}

std::unique_ptr<Relatorio> relatorioFichas(db::Database& banco, const QList<int>& codigos, bool pessoas,
                                           const QDateTime& agora, std::optional<int> corretorExclusivo)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Ficha Completa de Imóvel");
    r->agora = agora;
    r->papel.orientacao = QPageLayout::Landscape;
    cabecalhoEmpresa(*r, cadastros::lerDadosEmpresa(banco), r->titulo);
    r->definirDados(linhasFichas(banco, codigos));
    const qreal w = larguraUtil(*r);

    struct Par {
        const char* rotulo;
        QString campo;
        bool pessoa = false; // a person or a phone: the exclusive broker's rule
    };
    const auto daPessoa = doCorretor(corretorExclusivo);
    const auto grade = [&](Banda& b, qreal topo, const QList<Par>& pares, int porLinha) {
        const qreal colW = w / porLinha;
        for (int i = 0; i < pares.size(); ++i) {
            const qreal x = (i % porLinha) * colW, y = topo + (i / porLinha) * 14;
            auto& rotulo = b.rotulo({x, y, 95, 14}, QString::fromUtf8(pares[i].rotulo)).fonte(Negrito8);
            auto& valor = b.campo({x + 96, y, colW - 100, 14}, pares[i].campo).fonte(Normal8).cortar();
            if (pares[i].pessoa)
                rotulo.condicao = valor.condicao = daPessoa;
        }
        return topo + ((pares.size() + porLinha - 1) / porLinha) * 14;
    };
    const auto f = [](const char* c) { return QString::fromLatin1(c); };

    auto& det = r->detalhe(10);
    det.novaPaginaAntes = true;
    det.rotulo({0, 0, w, 16}, QStringLiteral("Dados Gerais sobre o imóvel")).fonte(Negrito10);
    QList<Par> gerais{{"Código do Imóvel", QStringLiteral("Codigo")}, {"Referência", f(I::Referencia)}};
    if (pessoas)
        gerais << Par{"Proprietário", QStringLiteral("ProprietarioNome"), true}
               << Par{"Cliente", QStringLiteral("ClienteNome"), true}
               << Par{"Fiador", QStringLiteral("FiadorNome"), true};
    gerais << Par{"Endereço", f(I::Endereco)} << Par{"Bairro", f(I::Bairro)} << Par{"Cep", f(I::Cep)}
           << Par{"Cidade", f(I::Cidade)} << Par{"UF", f(I::Uf)};
    if (pessoas)
        gerais << Par{"Telefone", f(I::Telefone), true} << Par{"Celular", f(I::Celular), true};
    gerais << Par{"Condomínio", QStringLiteral("CondominioNome")} << Par{"Tipo", QStringLiteral("TipoNome")}
           << Par{"Categoria", QStringLiteral("CategoriaNome")} << Par{"Modalidade", QStringLiteral("ModalidadeNome")}
           << Par{"Status", QStringLiteral("StatusNome")} << Par{"Contrato", f(I::Contrato)}
           << Par{"Chaves", f(I::Chaves)} << Par{"Corretor", QStringLiteral("CorretorNomeFicha")}
           << Par{"Promotor", f(I::Promotor)} << Par{"Captador", f(I::Captador)} << Par{"Placa", f(I::Placa)}
           << Par{"Metragem", f(I::Metragem)} << Par{"Área Constr.", f(I::AreaConstruida)}
           << Par{"Área Terreno", f(I::AreaTerreno)} << Par{"Visita", f(I::Visita)};
    qreal y = grade(det, 18, gerais, 4);
    det.rotulo({0, y + 4, w, 16}, QStringLiteral("Descrição e Detalhes do Imóvel")).fonte(Negrito10);
    const QList<Par> detalhes{{"Dormitório(s)", f(I::Dormitorios)},
                              {"Sala(s)", f(I::Salas)},
                              {"Suíte(s)", f(I::Suites)},
                              {"Lavabo(s)", f(I::Lavabos)},
                              {"Wc(s)", f(I::Wc)},
                              {"Lavanderia(s)", f(I::Lavanderias)},
                              {"Quintal", f(I::Quintal)},
                              {"Cozinha(s)", f(I::Cozinhas)},
                              {"Closet(s)", f(I::Closet)},
                              {"Despensa(s)", f(I::Despensa)},
                              {"Sacada(s)", f(I::Sacada)},
                              {"Salão de Festas", f(I::SalaoFestas)},
                              {"Pisc. Infantil", f(I::PiscInf)},
                              {"Pisc. Adulto", f(I::PiscAdul)},
                              {"Ent. Lateral", f(I::EntLateral)},
                              {"Playground(s)", f(I::Playground)},
                              {"Aq. Central", f(I::AqCentral)},
                              {"Interfone(s)", f(I::Interfone)},
                              {"Sauna(s)", f(I::Sauna)},
                              {"Salão Jogos", f(I::SlJogos)},
                              {"Quadra(s)", f(I::Quadra)},
                              {"Churrasqueira(s)", f(I::Churrasqueira)},
                              {"Portão Eletrôn.", f(I::PortaoEletronico)},
                              {"Garagem(ns)", f(I::Garagens)},
                              {"Gar. Coberta", f(I::GarCobertas)},
                              {"Lareira(s)", f(I::Lareira)},
                              {"Jardim(ns)", f(I::Jardim)},
                              {"Dorm(s) Empr.", f(I::DormEmp)},
                              {"Wc(s) Empr.", f(I::WcEmp)},
                              {"Reg. Água / Esgoto", f(I::ligacao_agua)},
                              {"Reg. Luz", f(I::ligacao_luz)},
                              {"Reg. Caixa D'água", f(I::registro_caixa_agua)}};
    y = grade(det, y + 22, detalhes, 4);
    det.altura = y + 4;
    auto& descricao = det.filha(20);
    descricao.campo({0, 2, w, 14}, f(I::Descricao)).fonte(Normal8).quebrarLinhas().esticar();
    auto& valores = descricao.filha(60);
    valores.rotulo({0, 2, w, 16}, QStringLiteral("Valores")).fonte(Negrito10);
    grade(valores, 20,
          {{"Valor Venda", f(I::Valor_venda)},
           {"Valor Aluguel", f(I::Valor)},
           {"Iptu", f(I::Iptu)},
           {"Condomínio", f(I::Condominio)}},
          4);
    valores.rotulo({0, 38, 95, 14}, QStringLiteral("Metragens")).fonte(Negrito8);
    valores.campo({96, 38, w - 96, 14}, f(I::Metragens)).fonte(Normal8).quebrarLinhas().esticar();
    auto& interessados = valores.filha(36);
    interessados.rotulo({0, 2, w, 16}, QStringLiteral("Interessados")).fonte(Negrito10);
    interessados.campo({0, 20, w, 14}, QStringLiteral("Visitantes")).fonte(Normal8).quebrarLinhas().esticar();
    return r;
}

std::unique_ptr<Relatorio> relatorioCroqui(db::Database& banco, int codigo, const QDateTime& agora)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Croqui");
    r->agora = agora;
    cabecalhoEmpresa(*r, cadastros::lerDadosEmpresa(banco), r->titulo);
    db::Query q(banco, QStringLiteral("SELECT * FROM imoveis WHERE codigo = ?"));
    q.addBindValue(codigo);
    q.open();
    auto linhas = std::make_unique<LinhasDados>(camposFicha());
    if (!q.eof()) {
        QVariantList l;
        for (const QString& c : camposFicha())
            l << texto(q, c);
        linhas->adicionar(l);
    }
    r->definirDados(std::move(linhas));
    const qreal w = larguraUtil(*r);
    auto& det = r->detalhe(520);
    const std::pair<const char*, const char*> pares[] = {{"Código do Imóvel", "Codigo"}, {"Endereço", I::Endereco},
                                                         {"Bairro", I::Bairro},          {"Cep", I::Cep},
                                                         {"Cidade", I::Cidade},          {"UF", I::Uf},
                                                         {"Referência", I::Referencia}};
    qreal y = 0;
    for (const auto& [rotulo, campo] : pares) {
        det.rotulo({0, y, 110, 16}, QString::fromUtf8(rotulo)).fonte(Negrito8);
        det.campo({112, y, w - 112, 16}, QString::fromLatin1(campo)).fonte(Normal8).cortar();
        y += 16;
    }
    const qreal cx = w / 2, cy = y + 220;
    det.retangulo({cx - 80, cy - 50, 160, 100});
    det.rotulo({cx - 80, cy - 48, 160, 16}, QStringLiteral("Local")).fonte(Negrito8).alinhar(Qt::AlignHCenter);
    det.rotulo({cx - 80, cy - 10, 160, 20}, QStringLiteral("X")).fonte(Negrito10).alinhar(Qt::AlignHCenter);
    det.campo({cx - 80, cy + 14, 160, 32}, QString::fromLatin1(I::Cr_Centro))
        .fonte(Normal8)
        .alinhar(Qt::AlignHCenter)
        .quebrarLinhas();
    det.campo({cx - 150, cy - 180, 300, 100}, QString::fromLatin1(I::Cr_Cima))
        .fonte(Normal8)
        .alinhar(Qt::AlignHCenter)
        .quebrarLinhas();
    det.campo({cx - 150, cy + 80, 300, 100}, QString::fromLatin1(I::Cr_Baixo))
        .fonte(Normal8)
        .alinhar(Qt::AlignHCenter)
        .quebrarLinhas();
    det.campo({0, cy - 50, cx - 100, 100}, QString::fromLatin1(I::Cr_Esquerda)).fonte(Normal8).quebrarLinhas();
    det.campo({cx + 100, cy - 50, w - cx - 100, 100}, QString::fromLatin1(I::Cr_Direita))
        .fonte(Normal8)
        .quebrarLinhas();
    return r;
}

std::unique_ptr<Relatorio> relatorioListagem(db::Database& banco, db::Query& resultado, bool proprietarios,
                                             bool metragens, const QDateTime& agora,
                                             std::optional<int> corretorExclusivo)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Listagem de Imóveis");
    r->agora = agora;
    r->papel.orientacao = QPageLayout::Landscape;
    cabecalhoEmpresa(*r, cadastros::lerDadosEmpresa(banco), r->titulo);
    const QStringList nomes{
        QStringLiteral("Codigo"),      QStringLiteral("Referencia"),     QStringLiteral("Tipo"),
        QStringLiteral("Endereco"),    QStringLiteral("Categoria"),      QStringLiteral("Bairro"),
        QStringLiteral("Valor_venda"), QStringLiteral("Valor"),          QStringLiteral("Dormitorios"),
        QStringLiteral("Salas"),       QStringLiteral("Suites"),         QStringLiteral("Garagens"),
        QStringLiteral("Metragem"),    QStringLiteral("AreaConstruida"), QStringLiteral("AreaTerreno"),
        QStringLiteral("Metragens"),   QStringLiteral("Proprietario"),   QStringLiteral("Telefone")};
    QStringList colunasLinha = nomes;
    colunasLinha << QStringLiteral("CorretorCodigo");
    auto linhas = std::make_unique<LinhasDados>(colunasLinha);
    for (qint64 i = 0; resultado.active() && i < resultado.recordCount(); ++i) {
        resultado.moveTo(i);
        QVariantList l;
        for (const QString& n : nomes)
            l << texto(resultado, n);
        l << codigoCorretor(resultado.findField(QString::fromLatin1(I::Corretor)));
        linhas->adicionar(l);
    }
    r->definirDados(std::move(linhas));
    const qreal w = larguraUtil(*r);
    struct Coluna {
        const char* titulo;
        const char* campo;
        qreal x, largura;
    };
    const Coluna colunas[] = {
        {"Código", "Codigo", 0, 50},        {"Ref.", "Referencia", 52, 60},      {"Tipo", "Tipo", 114, 90},
        {"Endereço", "Endereco", 206, 230}, {"Categoria", "Categoria", 438, 90}, {"Bairro", "Bairro", 530, 110},
        {"Venda", "Valor_venda", 642, 80},  {"Aluguel", "Valor", 724, 70},       {"Dorm.", "Dormitorios", 796, 60},
        {"Salas", "Salas", 858, 60},        {"Suítes", "Suites", 920, 50},       {"Garagens", "Garagens", 972, 60}};
    auto& col = r->cabecalhoColunas(20);
    for (const Coluna& c : colunas)
        col.rotulo({c.x, 2, c.largura, 16}, QString::fromUtf8(c.titulo)).fonte(Negrito8);
    col.linha({0, 19}, {w, 19});
    auto& det = r->detalhe(metragens ? 56 : 24);
    for (const Coluna& c : colunas)
        det.campo({c.x, 0, c.largura, 12}, QString::fromLatin1(c.campo)).fonte(Normal8).cortar();
    det.rotulo({0, 12, 40, 12}, QStringLiteral("Total")).fonte(Negrito8);
    det.campo({40, 12, 80, 12}, QStringLiteral("Metragem")).fonte(Normal8);
    det.rotulo({130, 12, 70, 12}, QStringLiteral("Área Constr.")).fonte(Negrito8);
    det.campo({200, 12, 90, 12}, QStringLiteral("AreaConstruida")).fonte(Normal8).cortar();
    det.rotulo({300, 12, 50, 12}, QStringLiteral("Terreno")).fonte(Negrito8);
    det.campo({350, 12, 90, 12}, QStringLiteral("AreaTerreno")).fonte(Normal8).cortar();
    if (metragens) {
        det.rotulo({0, 26, 60, 12}, QStringLiteral("Metragens")).fonte(Negrito8);
        det.campo({62, 26, w - 62, 28}, QStringLiteral("Metragens")).fonte(Normal8).quebrarLinhas();
    }
    if (proprietarios) {
        auto& dono = det.filha(14);
        if (const auto daPessoa = doCorretor(corretorExclusivo))
            dono.antesDeImprimir = [daPessoa](Banda&, const Contexto& c) { return daPessoa(c); };
        dono.rotulo({0, 0, 80, 12}, QStringLiteral("Proprietário")).fonte(Negrito8);
        dono.campo({82, 0, 300, 12}, QStringLiteral("Proprietario")).fonte(Normal8).cortar();
        dono.rotulo({390, 0, 60, 12}, QStringLiteral("Telefone")).fonte(Negrito8);
        dono.campo({452, 0, 150, 12}, QStringLiteral("Telefone")).fonte(Normal8).cortar();
    }
    return r;
}

} // namespace imoveis
