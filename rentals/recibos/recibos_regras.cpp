/*
 * Holds the decisions behind the receipts: writing a row, checking a cheque number, finding out
 * who pays, and turning a stored row into the values a print shows. The central question is
 * whether the row is a transfer from the agency to an owner; ehDeProprietario answers it, and the
 * payer's CPF/CNPJ, the signer, the legends and the amounts in montarRecibo follow from the
 * answer. The helpers read through the database handed to them and keep no state between calls.
 */
#include "rentals/recibos/recibos_regras.h"

#include "modelo/campos.h"
#include "modelo/extenso.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/recibos/recibos_sql.h"

#include <cmath>

namespace recibos {

namespace R = campos::Recibo;

namespace {

QString nomeCampo(const char* c)
{
    return QString::fromLatin1(c);
}

// Blank names do not match, not even each other, so a nameless receipt is not tied to an agency
// that has no name. " Ana " and "ANA" do match.
bool mesmoNome(const QString& a, const QString& b)
{
    return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The CPF of the one person whose name equals `nome` ignoring case; empty when
// none or more than one.
QString cpfDoNomeUnico(db::Database& banco, const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return {};
    // The SQL comparison only picks candidates; mesmoNome decides again on each row below.
    auto q = sql::selecionar(banco,
                             QStringLiteral("SELECT codigo, nome, cpf_cnpj FROM clientes WHERE nivo_dobra(nome) = "
                                            "nivo_dobra(?)"),
                             {nome.trimmed()}, nomeCampo(campos::Clientes::TABELA));
    QString cpf;
    int achados = 0;
    for (; !q->eof(); q->next()) {
        if (!mesmoNome(q->campo(nomeCampo(campos::Clientes::Nome)).asString(), nome))
            continue;
        ++achados;
        cpf = q->campo(nomeCampo(campos::Clientes::CPF_CNPJ)).asString();
    }
    // With two people of the same name `cpf` holds the last one read and is dropped: the receipt
    // goes without a number rather than with the wrong person's.
    return achados == 1 ? cpf : QString();
}

// The columns that tell who pays. A NULL code becomes an empty optional, which the rules below
// keep apart from a code of 0.
struct LinhaRecibo {
    QString nome;
    std::optional<qint64> pagador;
    std::optional<qint64> proprietario;
};

// A transfer written while the agency had no name yet holds no payer name:
// no name, no tenant in Pagador, the owner in Proprietario and, in Contrato,
// the code of a property of that owner. Throws db::Erro.
bool repasseSemNome(db::Database& banco, const LinhaRecibo& r, const QString& contrato)
{
    // These tests need no database, so most of the receipts that carry a name never reach the
    // query below.
    if (!r.nome.trimmed().isEmpty() || r.pagador || !r.proprietario)
        return false;
    bool ok = false;
    // Contrato is text: "123" is taken as property 123, while "12/A" or an empty text fails the
    // conversion and the row is not a transfer.
    const qint64 imovel = contrato.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    const QVariant dono =
        banco.valor(QStringLiteral("SELECT proprietario FROM imoveis WHERE codigo = ?"), {double(imovel)});
    // Compared with the owner the property has now; if it has changed hands since, the row is not
    // recognised as a transfer.
    return dono.isValid() && !dono.isNull() && qint64(dono.toDouble()) == *r.proprietario;
}

// The query in repasseSemNome runs only when the name on the receipt is not the agency's.
bool ehDeProprietario(db::Database& banco, const LinhaRecibo& r, const QString& contrato,
                      const sql::Agencia& agencia)
{
    return mesmoNome(r.nome, agencia.nome) || repasseSemNome(banco, r, contrato);
}

// Goes from the surest source to the weakest: the agency's own number for a transfer, the person
// coded in Pagador, the owner if his name is the one on the receipt, and last the single client
// with that name.
QString cpfPagador(db::Database& banco, const LinhaRecibo& r, const QString& contrato, const sql::Agencia& agencia)
{
    const bool deProprietario = ehDeProprietario(banco, r, contrato, agencia);
    QString cpf;
    if (deProprietario)
        cpf = agencia.cnpj;
    else if (r.pagador) {
        // A code in Pagador settles the matter: if that person is missing or has no number the
        // result is empty, and no search by name follows.
        if (auto p = sql::pessoa(banco, *r.pagador))
            cpf = p->cpf;
    } else {
        std::optional<sql::Pessoa> dono = r.proprietario ? sql::pessoa(banco, *r.proprietario) : std::nullopt;
        if (dono && mesmoNome(dono->nome, r.nome))
            cpf = dono->cpf;
        else
            cpf = cpfDoNomeUnico(banco, r.nome);
    }
    // The label goes only with a number, so no bare "CPF/CNPJ:" is printed.
    return cpf.trimmed().isEmpty() ? QString() : QStringLiteral("CPF/CNPJ: ") + cpf;
}

std::optional<qint64> codigoOpcional(const db::Field& f)
{
    if (f.isNull())
        return std::nullopt;
    // Codes are read as floating numbers; rounding turns 7.9999999 into 8, where a plain cast
    // would give 7.
    return qint64(std::llround(f.asFloat()));
}

// A missing row throws, so callers may read the fields of the returned query without testing for
// its end.
std::unique_ptr<db::Query> lerLinha(db::Database& banco, qint64 codigo)
{
    auto q =
        sql::selecionar(banco, QStringLiteral("SELECT * FROM recibo WHERE codigo = ?"), {codigo}, nomeCampo(R::TABELA));
    if (q->eof())
        throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("Recibo %1 não encontrado.").arg(codigo));
    return q;
}

} // namespace

// Returns the new receipt's code, or 0 when post refuses the row without throwing. In both that
// case and an exception the pending insert is cancelled, so the shared table is not left with a
// half-written record; the exception then goes on to the caller.
qint64 gravarRecibo(db::Table& recibo, const NovoRecibo& r)
{
    if (!recibo.active())
        recibo.open();
    recibo.append();
    try {
        // Empty texts are skipped, which leaves the column as append made it. A text too long for
        // its column is cut, so that length alone does not lose the receipt.
        auto texto = [&](const char* campo, const QString& v) {
            if (!v.isEmpty())
                recibo.campo(nomeCampo(campo)).setAsString(v, db::Excesso::Cortar);
        };
        // An invalid date is left out; dataPadrao later offers the current day for such a receipt.
        if (r.data.isValid())
            recibo.campo(nomeCampo(R::Data)).setAsDate(r.data);
        texto(R::Nome, r.nome);
        texto(R::Endereco, r.endereco);
        recibo.campo(nomeCampo(R::Valor)).setAsCurrency(r.valor);
        recibo.campo(nomeCampo(R::Multa)).setAsCurrency(r.multa);
        recibo.campo(nomeCampo(R::Total)).setAsCurrency(r.total);
        texto(R::Periodo, r.periodo);
        texto(R::Descricao, r.descricao);
        texto(R::Consideracoes, r.consideracoes);
        texto(R::Parcela, r.parcela);
        texto(R::Contrato, r.contrato);
        texto(R::Alternativo, r.alternativo);
        if (r.proprietario)
            recibo.campo(nomeCampo(R::Proprietario)).setAsFloat(double(*r.proprietario));
        if (r.pagador)
            recibo.campo(nomeCampo(R::Pagador)).setAsFloat(double(*r.pagador));
        if (!recibo.post()) {
            if (recibo.state() != db::Estado::Navegacao)
                recibo.cancel();
            return 0;
        }
    } catch (...) {
        if (recibo.state() == db::Estado::Insercao)
            recibo.cancel();
        throw;
    }
    // Codigo is not set above, so it is read back from the record once it has been posted.
    return recibo.campo(nomeCampo(R::Codigo)).asLargeInt();
}

// A blank bank takes its comma with it: number 850 alone reads "cheque Nº 850." and then the
// condition.
QString textoCheque(const QString& numero, const QString& banco)
{
    const QString b = banco.trimmed();
    return QStringLiteral("Pagamento realizado com cheque Nº ") + numero.trimmed() +
           (b.isEmpty() ? QString() : QStringLiteral(", ") + b) +
           QStringLiteral(".  Este recibo somente terá validade após a compensação do cheque mencionado.");
}

// Wants at least one digit other than zero, so "000-1" passes while "000", "-" and an empty text
// fail.
bool numeroChequeValido(const QString& texto)
{
    bool algarismo = false;
    for (const QChar c : texto) {
        // isDigit also accepts the digits of other scripts; the limit of 128 keeps 0 to 9 only,
        // and the rest are turned down by the test below.
        if (c.isDigit() && c.unicode() < 128) {
            algarismo = algarismo || c != u'0';
            continue;
        }
        if (c != u' ' && c != u'.' && c != u'-' && c != u'/')
            return false;
    }
    return algarismo;
}

// Asks again until the number is valid or the clerk cancels, which gives nullopt. Only the outer
// spaces are removed: " 12-3 " comes back as "12-3".
std::optional<QString> perguntarNumeroCheque(Dialogos& d)
{
    for (;;) {
        const auto numero = d.entrada(QStringLiteral("Cheque"), QStringLiteral("Número do cheque"), QString());
        if (!numero)
            return std::nullopt;
        if (numeroChequeValido(*numero))
            return numero->trimmed();
        d.erro(MsgNumeroChequeInvalido);
    }
}

QString referente(int copia, const QString& periodo)
{
    if (copia == 1)
        return QStringLiteral(" referente a(o) ") + periodo;
    // Avoids saying the word twice: on a copy other than the first, "período de maio" gives
    // "referente ao período de maio", and "maio" gives "referente ao período maio".
    if (periodo.startsWith(QStringLiteral("período"), Qt::CaseInsensitive))
        return QStringLiteral(" referente ao ") + periodo;
    return QStringLiteral(" referente ao período ") + periodo;
}

// Gives the labelled text that montarRecibo puts in cpfPagador, not the bare number, and throws
// when the receipt does not exist.
QString cpfDoPagador(db::Database& banco, qint64 codigo)
{
    auto q = lerLinha(banco, codigo);
    LinhaRecibo l{q->campo(nomeCampo(R::Nome)).asString(), codigoOpcional(q->campo(nomeCampo(R::Pagador))),
                  codigoOpcional(q->campo(nomeCampo(R::Proprietario)))};
    return cpfPagador(banco, l, q->campo(nomeCampo(R::Contrato)).asString(), sql::agencia(banco));
}

ReciboImpresso montarRecibo(db::Database& banco, qint64 codigo, const OpcoesImpressao& opcoes)
{
    auto q = lerLinha(banco, codigo);
    auto texto = [&](const char* c) { return q->campo(nomeCampo(c)).asString(); };
    auto dinheiro = [&](const char* c) { return q->campo(nomeCampo(c)).asCurrency(); };
    const sql::Agencia agencia = sql::agencia(banco);

    ReciboImpresso r;
    r.codigo = codigo;
    r.data = q->campo(nomeCampo(R::Data)).asDate();
    r.nome = texto(R::Nome);
    r.endereco = texto(R::Endereco);
    r.multa = dinheiro(R::Multa);
    r.total = dinheiro(R::Total);
    r.valor = dinheiro(R::Valor);
    r.periodo = texto(R::Periodo);
    r.descricao = texto(R::Descricao);
    r.consideracoes = texto(R::Consideracoes);
    r.localData = opcoes.localData;
    // The words spell out the total, so the change made to `valor` further down does not affect
    // them.
    r.extenso = ValorPorExtenso(r.total);
    const std::optional<qint64> proprietario = codigoOpcional(q->campo(nomeCampo(R::Proprietario)));
    // Keeps the name as stored. Both decisions below depend on it being blank or not, so r.nome
    // may be filled in only after them.
    const LinhaRecibo linha{r.nome, codigoOpcional(q->campo(nomeCampo(R::Pagador))), proprietario};
    r.deProprietario = ehDeProprietario(banco, linha, texto(R::Contrato), agencia);
    r.cpfPagador = cpfPagador(banco, linha, texto(R::Contrato), agencia);
    // The agency pays the owner: a transfer written before the agency had a
    // name prints the name it has now.
    if (r.deProprietario && r.nome.trimmed().isEmpty())
        r.nome = agencia.nome;
    // The flag decides, not the text: a sentence without the flag is dropped.
    r.cheque = opcoes.comCheque ? opcoes.cheque : QString();

    // The owner block: filled from Proprietario when the receipt has a Parcela.
    const std::optional<sql::Pessoa> dono = proprietario ? sql::pessoa(banco, *proprietario) : std::nullopt;
    // The bare legend stays when the receipt has no Parcela or its owner cannot be found.
    r.legendaDono = QStringLiteral(" Proprietário:");
    if (!texto(R::Parcela).trimmed().isEmpty() && dono) {
        // An instalment receipt holds the buyer (the payer himself) there.
        const bool comprador = !r.deProprietario && !linha.pagador && mesmoNome(dono->nome, r.nome);
        r.legendaDono = (comprador ? QStringLiteral("Comprador: ") : QStringLiteral("Locador: ")) + dono->nome;
        r.cpfDono = dono->cpf;
    }

    if (r.deProprietario) {
        const QString alternativo = texto(R::Alternativo).trimmed();
        // The one who receives signs: the name in Alternativo if there is one, else the owner,
        // else nobody is named.
        r.assinante = !alternativo.isEmpty() ? alternativo : (dono ? dono->nome : QString());
        r.legendaMulta = QStringLiteral("Taxa de Administração");
        // In a transfer `multa` is the administration fee, so it is added back to show the amount
        // before the fee: 900.00 with a fee of 100.00 prints as 1000.00. The total is not changed.
        r.valor = (r.valor + r.multa).arredondadoCentavos();
        const QString contrato = texto(R::Contrato).trimmed();
        bool ok = false;
        const qint64 imovel = contrato.toLongLong(&ok);
        // Only a Contrato that is a whole number can be a property code. The contract's dates
        // share the cheque's text and are added after whatever it holds; an unknown property adds
        // nothing.
        if (ok) {
            auto im = sql::selecionar(banco, QStringLiteral("SELECT inicio, fim FROM imoveis WHERE codigo = ?"),
                                      {imovel}, nomeCampo(campos::Imoveis::TABELA));
            if (!im->eof())
                r.cheque += QStringLiteral("Início do contrato em ") +
                            formato::data(im->campo(nomeCampo(campos::Imoveis::Inicio)).asDate()) +
                            QStringLiteral(" e Término em ") +
                            formato::data(im->campo(nomeCampo(campos::Imoveis::Fim)).asDate());
        }
    } else {
        // In the other receipts the agency is the one receiving, so its representative signs and
        // its Creci is shown.
        r.assinante = agencia.representante;
        r.creci = QStringLiteral("Creci: ") + agencia.creci;
        r.legendaMulta = QStringLiteral("Multa");
    }
    return r;
}

QString dataPadrao(const QDate& dataRecibo, const QDate& hoje)
{
    // A receipt stored without a date offers `hoje` instead.
    return formato::data(dataRecibo.isValid() ? dataRecibo : hoje);
}

bool excluirTodos(db::Database& banco, bool somenteLeitura)
{
    // False tells the caller that nothing was deleted; otherwise all rows go, with no condition.
    if (somenteLeitura)
        return false;
    banco.executar(QStringLiteral("DELETE FROM recibo"));
    return true;
}

bool viaUnica(const QString& descricao)
{
    // A description exactly at the limit already gets the single copy. The size counts UTF-16
    // units, line breaks included.
    return descricao.size() >= LimiteDescricaoDuasVias;
}

} // namespace recibos
