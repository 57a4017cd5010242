#include "cobranca/boletos/emissao_regras.h"
#include "cobranca/boletos/boletos_gravacao.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/log_erros.h"
#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"

#include <QtCore/QSet>
#include <cmath>
#include <memory>
#include <optional>

namespace boletos {

namespace {

namespace A = campos::Alugueis;
namespace B = campos::Boletos;
namespace C = campos::Clientes;
namespace Cfg = campos::Cfgboleto;
namespace I = campos::Imoveis;
namespace L = campos::Lotes_;
namespace P = campos::Parcelamento;

// Columns of the hand-written queries below.
namespace col {
constexpr auto Cliente = "cliente";
constexpr auto Nome = "nome";
constexpr auto Desconto = "desconto";
constexpr auto ImovelExiste = "imovelexiste";
constexpr auto LoteExiste = "loteexiste";
constexpr auto Boleto = "boleto";
constexpr auto BoletoExiste = "boletoexiste";
constexpr auto BoletoPago = "boletopago";
} // namespace col

QString nomeDe(const char* c)
{
    return QString::fromLatin1(c);
}

// Types a column of a query as the field of that name in a table.
void tipar(db::Query& q, const QString& coluna, const char* tabela, const char* campo)
{
    const db::DefTabela* def = esquema::porTabela(nomeDe(tabela));
    if (!def)
        return;
    if (const db::DefCampo* c = def->campo(nomeDe(campo)))
        q.setTipo(coluna, *c);
}

// What one row to bill becomes: everything the slip needs, or why not.
struct Candidato {
    qint64 codigo = 0;
    QString quem; // for the report
    QDate vencimento;
    Currency valor;
    QString instrucoes;
    QVariant sacado;
    QString nossoNumero;
    bool pago = false;
    QString falta; // not empty: cannot be billed
    // The slip the row is tied to when read (Boleto), and whether that slip
    // exists and is still open.
    std::optional<qint64> boleto;
    bool boletoAberto = false;
    // A rent's slip: what its Valor carries.
    std::optional<alugueis::Composicao> composicao;
};

struct Conta {
    int codigo = 0;
    QString instrucoes;
};

std::optional<Conta> contaDeEmissao(TdmDados& dm, int codigo)
{
    db::Query q(dm.banco(), QStringLiteral("SELECT codigo, instrucoes FROM cfgboleto WHERE codigo = ?"));
    q.addBindValue(codigo);
    q.open();
    if (q.eof())
        return std::nullopt;
    return Conta{codigo, q.campo(nomeDe(Cfg::Instrucoes)).asString()};
}

// The tie as read with the row: the columns boleto, boletoexiste and boletopago.
void lerVinculo(db::Query& q, Candidato& c)
{
    const db::Field& b = q.campo(QString::fromLatin1(col::Boleto));
    if (b.isNull())
        return;
    c.boleto = b.asLargeInt();
    c.boletoAberto = !q.campo(QString::fromLatin1(col::BoletoExiste)).isNull() &&
                     !q.campo(QString::fromLatin1(col::BoletoPago)).asBoolean();
}

void tiparVinculo(db::Query& q, const char* tabela)
{
    tipar(q, QString::fromLatin1(col::Boleto), tabela, A::Boleto);
    tipar(q, QString::fromLatin1(col::BoletoExiste), B::TABELA, B::Codigo);
    tipar(q, QString::fromLatin1(col::BoletoPago), B::TABELA, B::Pago);
}

QString textoVencimento(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

void linha(QString& texto, const QString& rotulo, Currency valor, bool sempre = false)
{
    if (sempre || valor > Currency())
        texto += QStringLiteral("\r") + rotulo + valor.toStringReais();
}

// Rents: by period or by code.
QList<Candidato> candidatosAlugueis(TdmDados& dm, const Conta& conta, Origem origem, const QString& onde,
                                    const QVariantList& valores, const QHash<qint64, Currency>& bases = {})
{
    db::Query q(dm.banco(),
                QStringLiteral("SELECT a.codigo AS codigo, a.imovel AS imovel, a.vencimento AS vencimento, "
                               "a.pagar AS pagar, a.credito AS credito, a.debito AS debito, a.agua AS agua, "
                               "a.iptu AS iptu, a.taxalixo AS taxalixo, a.cond AS cond, a.seguro AS seguro, "
                               "a.luz AS luz, a.dt_pagamento AS dt_pagamento, a.nossonumero AS nossonumero, "
                               "i.codigo AS imovelexiste, i.cliente AS cliente, i.desconto AS desconto, "
                               "c.nome AS nome, a.boleto AS boleto, b.codigo AS boletoexiste, b.pago AS boletopago "
                               "FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
                               "LEFT JOIN clientes c ON c.codigo = i.cliente "
                               "LEFT JOIN boletos b ON b.codigo = a.boleto WHERE ") +
                    onde + QStringLiteral(" ORDER BY a.vencimento, a.codigo"));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    for (const char* c : {A::Codigo, A::Imovel, A::Vencimento, A::Pagar, A::Credito, A::Debito, A::Agua, A::Iptu,
                          A::TaxaLixo, A::Cond, A::Seguro, A::Luz, A::Dt_pagamento, A::NossoNumero})
        tipar(q, nomeDe(c).toLower(), A::TABELA, c);
    tipar(q, QString::fromLatin1(col::Desconto), I::TABELA, I::Desconto);
    tipar(q, QString::fromLatin1(col::Cliente), I::TABELA, I::Cliente);
    tiparVinculo(q, A::TABELA);
    q.open();
    QList<Candidato> r;
    for (; !q.eof(); q.next()) {
        Candidato c;
        c.codigo = q.campo(nomeDe(A::Codigo)).asLargeInt();
        c.vencimento = q.campo(nomeDe(A::Vencimento)).asDate();
        const ValoresAluguel v{q.campo(nomeDe(A::Pagar)).asCurrency(),  q.campo(nomeDe(A::Credito)).asCurrency(),
                               q.campo(nomeDe(A::Debito)).asCurrency(), q.campo(nomeDe(A::Agua)).asCurrency(),
                               q.campo(nomeDe(A::Iptu)).asCurrency(),   q.campo(nomeDe(A::TaxaLixo)).asCurrency(),
                               q.campo(nomeDe(A::Cond)).asCurrency(),   q.campo(nomeDe(A::Seguro)).asCurrency(),
                               q.campo(nomeDe(A::Luz)).asCurrency()};
        c.composicao = composicaoBoletoAluguel(v, origem == Origem::Mensal ? std::optional<Currency>()
                                                                            : bases.value(c.codigo, v.pagar));
        c.valor = c.composicao->total();
        c.instrucoes = instrucoesAluguel(conta.instrucoes, v, q.campo(QString::fromLatin1(col::Desconto)).asCurrency());
        c.pago = !q.campo(nomeDe(A::Dt_pagamento)).isNull();
        c.nossoNumero = q.campo(nomeDe(A::NossoNumero)).asString().trimmed();
        lerVinculo(q, c);
        const QString nome = q.campo(QString::fromLatin1(col::Nome)).asString();
        const QString imovel = q.campo(nomeDe(A::Imovel)).asString();
        c.quem = QStringLiteral("Imóvel %1, vencimento %2").arg(imovel, textoVencimento(c.vencimento));
        if (!nome.isEmpty())
            c.quem += QStringLiteral(" (%1)").arg(nome);
        if (q.campo(QString::fromLatin1(col::ImovelExiste)).isNull())
            c.falta = QStringLiteral("imóvel não encontrado");
        else if (q.campo(QString::fromLatin1(col::Cliente)).isNull())
            c.falta = QStringLiteral("imóvel sem inquilino");
        else if (nome.isEmpty() && q.campo(QString::fromLatin1(col::Nome)).isNull())
            c.falta = QStringLiteral("inquilino não encontrado");
        else
            c.sacado = q.campo(QString::fromLatin1(col::Cliente)).value();
        r << c;
    }
    return r;
}

QList<Candidato> candidatosParcelas(TdmDados& dm, const Conta& conta, const QString& onde, const QVariantList& valores)
{
    db::Query q(dm.banco(),
                QStringLiteral("SELECT p.codigo AS codigo, p.vencimento AS vencimento, p.pagar AS pagar, "
                               "p.dt_pagamento AS dt_pagamento, p.nossonumero AS nossonumero, "
                               "p.loteamento AS loteamento, p.quadra AS quadra, p.lote AS lote, "
                               "l.lote AS loteexiste, l.cliente AS cliente, c.nome AS nome, p.boleto AS boleto, "
                               "b.codigo AS boletoexiste, b.pago AS boletopago FROM parcelamento p "
                               "LEFT JOIN lotes_ l ON l.loteamento = p.loteamento AND l.quadra = p.quadra "
                               "AND l.lote = p.lote LEFT JOIN clientes c ON c.codigo = l.cliente "
                               "LEFT JOIN boletos b ON b.codigo = p.boleto WHERE ") +
                    onde + QStringLiteral(" ORDER BY p.vencimento, p.codigo"));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    for (const char* c :
         {P::Codigo, P::Vencimento, P::Pagar, P::Dt_pagamento, P::NossoNumero, P::Loteamento, P::Quadra, P::Lote})
        tipar(q, nomeDe(c).toLower(), P::TABELA, c);
    tipar(q, QString::fromLatin1(col::Cliente), L::TABELA, L::Cliente);
    tiparVinculo(q, P::TABELA);
    q.open();
    QList<Candidato> r;
    for (; !q.eof(); q.next()) {
        Candidato c;
        c.codigo = q.campo(nomeDe(P::Codigo)).asLargeInt();
        c.vencimento = q.campo(nomeDe(P::Vencimento)).asDate();
        c.valor = q.campo(nomeDe(P::Pagar)).asCurrency();
        c.instrucoes = conta.instrucoes;
        c.pago = !q.campo(nomeDe(P::Dt_pagamento)).isNull();
        c.nossoNumero = q.campo(nomeDe(P::NossoNumero)).asString().trimmed();
        lerVinculo(q, c);
        const QString nome = q.campo(QString::fromLatin1(col::Nome)).asString();
        c.quem = QStringLiteral("Loteamento %1, quadra %2, lote %3, vencimento %4")
                     .arg(q.campo(nomeDe(P::Loteamento)).asString(), q.campo(nomeDe(P::Quadra)).asString(),
                          q.campo(nomeDe(P::Lote)).asString(), textoVencimento(c.vencimento));
        if (!nome.isEmpty())
            c.quem += QStringLiteral(" (%1)").arg(nome);
        if (q.campo(QString::fromLatin1(col::LoteExiste)).isNull())
            c.falta = QStringLiteral("lote não encontrado");
        else if (q.campo(QString::fromLatin1(col::Cliente)).isNull())
            c.falta = QStringLiteral("lote sem comprador");
        else if (q.campo(QString::fromLatin1(col::Nome)).isNull())
            c.falta = QStringLiteral("comprador não encontrado");
        else
            c.sacado = q.campo(QString::fromLatin1(col::Cliente)).value();
        r << c;
    }
    return r;
}

// A table object of the issuing's own over Boletos, carrying the rules the
// data module hung on TblBoletos (numbering, duplicate warning, action log).
std::unique_ptr<db::Table> tabelaDeEmissao(TdmDados& dm)
{
    const db::DefTabela* def = esquema::porTabela(nomeDe(B::TABELA));
    if (!def)
        throw db::Erro(db::TipoErro::CampoInexistente, QStringLiteral("A tabela Boletos não está declarada."));
    auto t = std::make_unique<db::Table>(dm.banco(), *def);
    t->setObjectName(def->objeto);
    t->eventos() = dm.TblBoletos->eventos();
    // A slip the database refuses is not a message box of its own in the
    // middle of the run: the post fails, the slip's savepoint takes it back
    // and the summary lists it with the reason. The write then needs no
    // savepoint of its own inside the slip's.
    t->eventos().onPostError = nullptr;
    // Each slip is written in a savepoint of its own (emitir): its numbers are
    // drawn inside it, and a slip whose numbers cannot be drawn is not issued.
    boletos::numerarNoPontoDoBoleto(*t);
    t->setReadOnly(dm.TblBoletos->readOnly());
    // A cursor over no row: the slips written are not read back among the
    // whole table (a table of 50,000 slips would be walked for each post).
    t->setFiltro(db::Filtro::igual(nomeDe(B::Codigo), -1));
    t->open();
    return t;
}

// Slips per commit (two savepoints each: the slip's and its numbering's).
constexpr int BoletosPorGrupo = 25;

// The open slips tied to no row, by the number's key (a rent or instalment
// holding one of these numbers may be the one that slip was issued for).
struct BoletoAberto {
    QString nome;  // the payer's name
    QString conta; // the account's name
    QDate vencimento;
};
QHash<QString, QList<BoletoAberto>> abertosSemVinculo(db::Database& banco)
{
    QHash<QString, QList<BoletoAberto>> r;
    db::Query q(banco, QStringLiteral("SELECT b.nossonumero, c.nome, g.banconome, b.banco, b.vencimento FROM boletos b "
                                      "LEFT JOIN clientes c ON c.codigo = b.sacado LEFT JOIN cfgboleto g ON "
                                      "g.codigo = b.banco WHERE b.nossonumero IS NOT NULL AND (b.pago IS NULL OR "
                                      "b.pago = ?) AND NOT EXISTS (SELECT 1 FROM alugueis a WHERE a.boleto = "
                                      "b.codigo) AND NOT EXISTS (SELECT 1 FROM parcelamento p WHERE p.boleto = "
                                      "b.codigo) ORDER BY b.codigo"));
    q.addBindValue(false);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString nome = q.field(2).asString().trimmed();
        const QString codigo = q.field(3).isNull() ? QString() : QString::number(q.field(3).asLargeInt());
        r[vinculoboletos::chaveNumero(q.field(0).asFloat())].append(
            {q.field(1).asString().simplified(),
             nome.isEmpty() ? codigo : QStringLiteral("\"%1\" (código %2)").arg(nome, codigo), q.field(4).asDate()});
    }
    return r;
}

// Whether a row may get a new slip: not when the slip it is tied to is still
// open. A row without a tie that holds a number (an older row, a number left
// behind or typed into a ledger cell) is not paid by that number; it is not
// billed twice either while an open slip tied to no row carries its number,
// whoever its payer (the tenant may hold that slip, made out to a second
// record of his or to someone paying for him): `motivo` names the slip, its
// payer and how to go on. An open slip of the number tied to another row
// (another account numbering from 1 as well) does not stand in the way.
enum class Decisao { Emitir, ComBoletoAberto, NumeroSemVinculo };
Decisao decidir(const Candidato& c, const QHash<QString, QList<BoletoAberto>>& abertos, bool aluguel, QString& motivo)
{
    if (c.boleto)
        return c.boletoAberto ? Decisao::ComBoletoAberto : Decisao::Emitir;
    if (c.nossoNumero.isEmpty())
        return Decisao::Emitir;
    const QString chave = vinculoboletos::chaveNumero(c.nossoNumero);
    const QList<BoletoAberto> doNumero = abertos.value(chave);
    if (doNumero.isEmpty())
        return Decisao::Emitir;
    QStringList quais;
    for (const BoletoAberto& b : doNumero)
        quais << QStringLiteral("conta %1, de %2, vencimento %3")
                     .arg(b.conta, b.nome.isEmpty() ? QStringLiteral("sacado sem nome") : b.nome,
                          b.vencimento.isValid() ? textoVencimento(b.vencimento) : QStringLiteral("não informado"));
    motivo =
        (aluguel
             ? QStringLiteral(
                   "o nosso número %1 deste aluguel está num boleto em aberto que não está "
                   "vinculado a nenhum aluguel ou parcela (%2); enquanto esse boleto estiver em aberto este aluguel "
                   "não recebe outro boleto: quando ele for pago, o retorno ou o \"Boleto Pago\" "
                   "dizem o que fazer com este aluguel; se ele não é deste aluguel, apague o "
                   "nosso número na coluna \"Nosso Número\" do controle de aluguéis (a célula se "
                   "edita na própria grade) e gere de novo")
             : QStringLiteral(
                   "o nosso número %1 desta parcela está num boleto em aberto que não está "
                   "vinculado a nenhum aluguel ou parcela (%2); enquanto esse boleto estiver em aberto esta parcela "
                   "não recebe outro boleto: quando ele for pago, o retorno ou o \"Boleto Pago\" "
                   "dizem o que fazer com esta parcela; se ele não é desta parcela, apague o "
                   "nosso número na coluna \"Nosso Número\" do controle de parcelas (a célula se "
                   "edita na própria grade) e gere de novo"))
            .arg(chave, quais.join(QStringLiteral("; ")));
    return Decisao::NumeroSemVinculo;
}

// When the account's counter gives a number another slip of the account
// carries: the message that stops the issuing (the account, the number, the
// highest number in use and where the counter is set); else empty.
QString contadorUsado(db::Database& banco, int conta)
{
    const QVariantList c =
        banco.linha(QStringLiteral("SELECT nossonumero, banconome FROM cfgboleto WHERE codigo = ?"), {conta});
    if (c.size() < 2 || c.at(0).isNull())
        return {};
    const double proximo = c.at(0).toDouble();
    if (!banco.valor(QStringLiteral("SELECT 1 FROM boletos WHERE nossonumero = ? AND banco = ?"), {proximo, conta})
             .isValid())
        return {};
    const double maior =
        banco.valor(QStringLiteral("SELECT MAX(nossonumero) FROM boletos WHERE banco = ?"), {conta}).toDouble();
    const QString nome = c.at(1).toString().trimmed();
    return QStringLiteral("A conta %1 vai dar o nosso número %2, que já está em outro boleto desta conta: a geração "
                          "parou aqui, sem gerar este boleto nem os seguintes. Em Ferramentas > Configurações, aba "
                          "\"Boleto Bancário\", ponha no \"Nosso Nº atual\" desta conta um número ainda não usado "
                          "(o maior desta conta é %3) e gere de novo.")
        .arg(nome.isEmpty() ? QStringLiteral("%1").arg(conta)
                            : QStringLiteral("\"%1\" (código %2)").arg(nome).arg(conta),
             QString::number(std::llround(proximo)), QString::number(std::llround(maior)));
}

ResultadoEmissao emitir(TdmDados& dm, const Conta& conta, QList<Candidato> candidatos, const char* tabelaVinculo)
{
    ResultadoEmissao r;
    const QDate hoje = dm.agora().date();
    const bool aluguel = QLatin1String(tabelaVinculo) == QLatin1String(A::TABELA);
    QHash<QString, QList<BoletoAberto>> porNumero;
    for (const Candidato& c : candidatos)
        if (!c.boleto && !c.nossoNumero.isEmpty()) {
            porNumero = abertosSemVinculo(dm.banco());
            break;
        }
    // The tie is written on the condition that the row is still unpaid and
    // still tied as it was read: another station billing the same row at the
    // same moment changes the tie first, and then this write finds no row and
    // this slip is rolled back (a PostgreSQL row lock makes the second write
    // wait for the first station's commit and look again; SQLite's write
    // transaction serialises the two).
    const QString tabela = nomeDe(tabelaVinculo).toLower();
    const QString vincularLivre = QStringLiteral("UPDATE %1 SET nossonumero = ?, boleto = ? WHERE codigo = ? AND "
                                                 "dt_pagamento IS NULL AND boleto IS NULL")
                                      .arg(tabela);
    const QString vincularOutro = QStringLiteral("UPDATE %1 SET nossonumero = ?, boleto = ? WHERE codigo = ? AND "
                                                 "dt_pagamento IS NULL AND boleto = ?")
                                      .arg(tabela);
    try {
        // Slips are committed in groups, each slip with its tie as a savepoint
        // of its group: a commit per slip costs a disk flush each, and
        // thousands of savepoints in one transaction slow a PostgreSQL server
        // down row after row (its cache holds 64 subtransactions).
        std::unique_ptr<db::Table> t = tabelaDeEmissao(dm);
        std::optional<db::Transacao> grupo;
        int noGrupo = 0;
        QList<qint64> doGrupo; // slips of the group not yet committed
        auto fecharGrupo = [&] {
            if (!grupo)
                return;
            grupo->confirmar();
            grupo.reset();
            r.boletos << doGrupo;
            doGrupo.clear();
            noGrupo = 0;
        };
        for (Candidato& c : candidatos) {
            if (noGrupo == BoletosPorGrupo)
                fecharGrupo();
            if (c.pago) {
                ++r.jaPagos;
                continue;
            }
            QString semVinculo;
            switch (decidir(c, porNumero, aluguel, semVinculo)) {
            case Decisao::ComBoletoAberto:
                ++r.jaEmitidos;
                continue;
            case Decisao::NumeroSemVinculo:
                r.naoEmitidos << c.quem + QStringLiteral(": ") + semVinculo;
                continue;
            case Decisao::Emitir:
                break;
            }
            if (!c.falta.isEmpty()) {
                r.naoEmitidos << c.quem + QStringLiteral(": ") + c.falta;
                continue;
            }
            if (!grupo)
                grupo.emplace(dm.banco());
            ++noGrupo;
            try {
                db::Transacao umBoleto(dm.banco());
                t->append();
                t->campo(nomeDe(B::Banco)).setAsFloat(conta.codigo);
                t->campo(nomeDe(B::Pago)).setAsBoolean(false);
                t->campo(nomeDe(B::Vencimento)).setAsDate(c.vencimento);
                t->campo(nomeDe(B::Data)).setAsDate(hoje);
                t->campo(nomeDe(B::Valor)).setAsCurrency(c.valor);
                t->campo(nomeDe(B::Sacado)).setValue(c.sacado);
                t->campo(nomeDe(B::Instrucoes)).setAsString(c.instrucoes);
                if (c.composicao) {
                    const alugueis::Composicao& k = *c.composicao;
                    const std::pair<const char*, Currency> partes[] = {
                        {B::ValorAluguel, k.aluguel}, {B::MultaJuros, k.multaJuros}, {B::Iptu, k.iptu},
                        {B::TaxaLixo, k.taxaLixo},    {B::Cond, k.cond},             {B::Seguro, k.seguro},
                        {B::Agua, k.agua},            {B::Luz, k.luz},               {B::Debito, k.debito}};
                    for (const auto& [campo, valor] : partes)
                        t->campo(nomeDe(campo)).setAsCurrency(valor);
                }
                if (!t->post()) {
                    if (t->state() != db::Estado::Navegacao)
                        t->cancel();
                    r.naoEmitidos << c.quem + QStringLiteral(": o boleto não foi gravado");
                    continue;
                }
                const qint64 codigo = t->campo(nomeDe(B::Codigo)).asLargeInt();
                const QString numero = QString::number(t->campo(nomeDe(B::Nossonumero)).asLargeInt());
                const int vinculados =
                    c.boleto ? dm.banco().executar(vincularOutro, {numero, double(codigo), c.codigo, double(*c.boleto)})
                             : dm.banco().executar(vincularLivre, {numero, double(codigo), c.codigo});
                if (vinculados != 1) {
                    ++r.outraEstacao;
                    continue; // the slip is rolled back with it
                }
                umBoleto.confirmar();
                doGrupo << codigo;
            } catch (const db::Erro& e) {
                if (t->state() != db::Estado::Navegacao)
                    t->cancel();
                logerros::registrarErro(QStringLiteral("Emissão de boletos: ") + e.textoCompleto());
                // The account's next number is on a slip already: every later
                // slip would draw it again (the counter goes back with the
                // refused slip), so the run stops here with one message.
                if (e.tipo() == db::TipoErro::ChaveDuplicada) {
                    if (const QString usado = contadorUsado(dm.banco(), conta.codigo); !usado.isEmpty()) {
                        fecharGrupo();
                        r.erro = usado;
                        return r;
                    }
                }
                r.naoEmitidos << c.quem + QStringLiteral(": ") + e.mensagem();
            }
        }
        fecharGrupo();
    } catch (const db::Erro& e) {
        // The groups committed before stay (r.boletos names them).
        logerros::registrarErro(QStringLiteral("Emissão de boletos: ") + e.textoCompleto());
        r.erro = e.mensagem();
    }
    return r;
}

QString listaDeCodigos(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

ResultadoEmissao semConta()
{
    ResultadoEmissao r;
    r.erro = QStringLiteral("Conta bancária não encontrada.  Escolha o cedente");
    return r;
}

} // namespace

Currency valorBoletoMensal(const ValoresAluguel& v)
{
    return composicaoBoletoAluguel(v, std::nullopt).total();
}

Currency valorBoletoAluguel(const ValoresAluguel& v, Currency base)
{
    return composicaoBoletoAluguel(v, base).total();
}

alugueis::Composicao composicaoBoletoAluguel(const ValoresAluguel& v, std::optional<Currency> base)
{
    alugueis::Composicao c{.iptu = v.iptu,
                           .taxaLixo = base ? v.taxaLixo : Currency(),
                           .cond = v.cond,
                           .seguro = v.seguro,
                           .agua = v.agua,
                           .luz = v.luz,
                           .debito = v.debito};
    if (base && *base > v.pagar)
        c.multaJuros = (*base - v.pagar).arredondadoCentavos();
    const Currency sem = base ? *base : v.pagar;
    // The slip asks whole cents; the rent's own part takes what the rounding leaves.
    const Currency valor = (sem - v.credito + c.encargos()).arredondadoCentavos();
    c.aluguel = valor - c.multaJuros - c.encargos();
    return c;
}

QString instrucoesAluguel(const QString& daConta, const ValoresAluguel& v, Currency desconto)
{
    QString t = daConta;
    linha(t, QStringLiteral("Aluguel: "), v.pagar, true);
    linha(t, QStringLiteral("Crédito: "), v.credito);
    linha(t, QStringLiteral("Débito: "), v.debito);
    linha(t, QStringLiteral("Água: "), v.agua);
    linha(t, QStringLiteral("IPTU: "), v.iptu);
    linha(t, QStringLiteral("Condomínio: "), v.cond);
    linha(t, QStringLiteral("Seguro: "), v.seguro);
    linha(t, QStringLiteral("Energia Elétrica / Luz: "), v.luz);
    if (desconto > Currency())
        t += QStringLiteral("\rConceder desconto de ") + desconto.toStringReais() +
             QStringLiteral(" se pago até o vencimento");
    return t;
}

ResultadoEmissao emitirBoletosAlugueis(TdmDados& dm, int conta, const QDate& de, const QDate& ate)
{
    const auto c = contaDeEmissao(dm, conta);
    if (!c)
        return semConta();
    return emitir(dm, *c,
                  candidatosAlugueis(dm, *c, Origem::Mensal, QStringLiteral("a.vencimento >= ? AND a.vencimento <= ?"),
                                     {de, ate}),
                  A::TABELA);
}

ResultadoEmissao emitirBoletosParcelas(TdmDados& dm, int conta, const QDate& de, const QDate& ate)
{
    const auto c = contaDeEmissao(dm, conta);
    if (!c)
        return semConta();
    return emitir(dm, *c,
                  candidatosParcelas(dm, *c, QStringLiteral("p.vencimento >= ? AND p.vencimento <= ?"), {de, ate}),
                  P::TABELA);
}

namespace {

// The rows given, in the order given (a code read twice or missing is left out).
QList<Candidato> emOrdem(const QList<Candidato>& lidos, const QList<ItemEmissao>& itens)
{
    QHash<qint64, Candidato> porCodigo;
    for (const Candidato& k : lidos)
        porCodigo.insert(k.codigo, k);
    QList<Candidato> r;
    QSet<qint64> vistos;
    for (const ItemEmissao& i : itens)
        if (porCodigo.contains(i.codigo) && !vistos.contains(i.codigo)) {
            vistos.insert(i.codigo);
            r << porCodigo.value(i.codigo);
        }
    return r;
}

QVariantList codigosDe(const QList<ItemEmissao>& itens)
{
    QVariantList r;
    for (const ItemEmissao& i : itens)
        r << i.codigo;
    return r;
}

} // namespace

ResultadoEmissao emitirBoletosDeAlugueis(TdmDados& dm, int conta, const QList<ItemEmissao>& itens)
{
    const auto c = contaDeEmissao(dm, conta);
    if (!c)
        return semConta();
    if (itens.isEmpty())
        return {};
    QHash<qint64, Currency> bases;
    for (const ItemEmissao& i : itens)
        if (i.base)
            bases.insert(i.codigo, *i.base);
    const QVariantList codigos = codigosDe(itens);
    const auto lidos =
        candidatosAlugueis(dm, *c, Origem::Livro,
                           QStringLiteral("a.codigo IN (") + listaDeCodigos(int(codigos.size())) + ')', codigos, bases);
    return emitir(dm, *c, emOrdem(lidos, itens), A::TABELA);
}

ResultadoEmissao emitirBoletosDeParcelas(TdmDados& dm, int conta, const QList<ItemEmissao>& itens)
{
    const auto c = contaDeEmissao(dm, conta);
    if (!c)
        return semConta();
    if (itens.isEmpty())
        return {};
    const QVariantList codigos = codigosDe(itens);
    QList<Candidato> lidos = candidatosParcelas(
        dm, *c, QStringLiteral("p.codigo IN (") + listaDeCodigos(int(codigos.size())) + ')', codigos);
    for (Candidato& k : lidos)
        for (const ItemEmissao& i : itens)
            if (i.codigo == k.codigo && i.base && !i.base->isZero())
                k.valor = *i.base;
    return emitir(dm, *c, emOrdem(lidos, itens), P::TABELA);
}

QString resumoEmissao(const ResultadoEmissao& r)
{
    const QString naoEmitidos = r.naoEmitidos.isEmpty() ? QString()
                                                        : QStringLiteral("\n\nNão foi possível gerar o boleto de:\n") +
                                                              r.naoEmitidos.join(QLatin1Char('\n'));
    if (!r.ok() && r.boletos.isEmpty())
        return QStringLiteral("Os boletos não foram gerados.\n") + r.erro + naoEmitidos;
    if (!r.ok())
        return QStringLiteral("A geração dos boletos foi interrompida.\n%1\nBoletos gerados antes da falha: %2")
                   .arg(r.erro)
                   .arg(r.boletos.size()) +
               naoEmitidos;
    QString t = QStringLiteral("Boletos gerados: %1").arg(r.boletos.size());
    if (r.jaPagos)
        t += QStringLiteral("\nJá pagos (não emitidos): %1").arg(r.jaPagos);
    if (r.jaEmitidos)
        t += QStringLiteral("\nCom boleto em aberto (não emitidos): %1").arg(r.jaEmitidos);
    if (r.outraEstacao)
        t += QStringLiteral("\nFaturados ou pagos por outra estação enquanto isso (não emitidos): %1")
                 .arg(r.outraEstacao);
    return t + naoEmitidos;
}

} // namespace boletos
