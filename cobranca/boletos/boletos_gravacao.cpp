#include "cobranca/boletos/boletos_gravacao.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"

#include <optional>

namespace boletos {

namespace {

namespace B = campos::Boletos;
namespace Cfg = campos::Cfgboleto;

// The mark of numerarNoPontoDoBoleto, a property of the table object.
constexpr char NoPontoDoBoleto[] = "nivo_numeracao_no_ponto_do_boleto";

bool noPontoDoBoleto(const db::Table& t)
{
    return t.property(NoPontoDoBoleto).toBool() && t.banco().nivelTransacao() > 0;
}

// A new slip takes its account's numbers, and the account's counters go up by
// one. The counters are raised first, in one transaction, so the account row
// stays locked until the numbers are drawn.
void numerarBoleto(TdmDados& dm, db::Table& t)
{
    const QVariant conta = t.campo(B::Banco).value();
    if (!conta.isValid() || conta.isNull())
        return;
    db::Database& banco = t.banco();
    const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(Cfg::TABELA));
    if (!def)
        return;

    // The numbers drawn and what the account's log row tells (its code and
    // its two descriptive columns), read with the raise itself where the
    // database returns the changed row, else by a second statement.
    QStringList colunas{db::identificador(QString::fromLatin1(Cfg::NossoNumero)),
                        db::identificador(QString::fromLatin1(Cfg::NumeroDocumento)),
                        db::identificador(QString::fromLatin1(Cfg::Codigo))};
    const int descritivas = static_cast<int>(colunas.size());
    const auto [primeiraDescritiva, segundaDescritiva] =
        textosDescritivos(*def, [&](int i) { return def->campos.at(i).nome; });
    for (const QString& c : {primeiraDescritiva, segundaDescritiva})
        colunas << (c.isEmpty() ? QStringLiteral("NULL") : db::identificador(c));
    const QString lista = colunas.join(QStringLiteral(", "));
    const QString aumentar = QStringLiteral("UPDATE cfgboleto SET nossonumero = COALESCE(nossonumero, 0) + 1, "
                                            "numerodocumento = COALESCE(numerodocumento, 0) + 1 WHERE codigo = ?");

    // Inside the caller's savepoint for the slip the raise needs none of its
    // own: that savepoint takes back the raise with the slip.
    std::optional<db::Transacao> transacao;
    if (!noPontoDoBoleto(t))
        transacao.emplace(banco);
    QVariantList linha;
    if (banco.ehPostgres()) {
        linha = banco.linha(aumentar + QStringLiteral(" RETURNING ") + lista, {conta});
    } else {
        if (banco.executar(aumentar, {conta}) == 0)
            return; // no such account: the slip keeps its numbers
        linha = banco.linha(QStringLiteral("SELECT %1 FROM cfgboleto WHERE codigo = ?").arg(lista), {conta});
    }
    if (linha.size() != colunas.size())
        return; // no such account: the slip keeps its numbers
    const double nossoNumero = linha.at(0).toDouble() - 1;
    const double documento = linha.at(1).toDouble() - 1;
    const QString referencia = linha.at(2).toString();
    const QString campo1 = primeiraDescritiva.isEmpty() ? QString() : linha.at(descritivas).toString();
    const QString campo2 = segundaDescritiva.isEmpty() ? QString() : linha.at(descritivas + 1).toString();

    // The account row was saved: its log row, as for any save of an account.
    dm.Log(def->objeto, QStringLiteral("Salvar"), referencia, campo1, campo2);
    if (transacao)
        transacao->confirmar();

    t.campo(B::Nossonumero).setAsFloat(nossoNumero);
    t.campo(B::Documento).setAsFloat(documento);
}

// Whether another slip of the account carries the number the slip is saved
// with. Only a new slip, or one whose number or account changes, is checked:
// a slip of an older database that shares its number keeps being editable
// ("Boleto Pago" saves it too).
bool nossoNumeroDuplicado(db::Table& t)
{
    const QVariant nossoNumero = t.campo(B::Nossonumero).value();
    const QVariant conta = t.campo(B::Banco).value();
    if (!nossoNumero.isValid() || nossoNumero.isNull() || !conta.isValid() || conta.isNull())
        return false;
    QString sql = QStringLiteral("SELECT 1 FROM boletos WHERE nossonumero = ? AND banco = ?");
    QVariantList valores{nossoNumero, conta};
    if (t.state() == db::Estado::Edicao) {
        if (t.campo(B::Nossonumero).oldValue() == nossoNumero && t.campo(B::Banco).oldValue() == conta)
            return false;
        sql += QStringLiteral(" AND codigo <> ?");
        valores << t.campo(B::Codigo).value();
    }
    return t.banco().valor(sql, valores).isValid();
}

// One issue date from the first save: an empty date becomes the one the slip
// had (an edit that cleared it), else today.
void datarBoleto(TdmDados& dm, db::Table& t)
{
    db::Field& data = t.campo(B::Data);
    if (!data.isNull())
        return;
    if (t.state() == db::Estado::Edicao && data.oldValue().isValid() && !data.oldValue().isNull()) {
        data.setValue(data.oldValue());
        return;
    }
    data.setAsDate(dm.agora().date());
}

void TblBoletosBeforePost(TdmDados& dm, db::Table& t)
{
    datarBoleto(dm, t);
    // A slip saved on its own keeps the numbers it has when the numbering
    // fails. A slip numbered inside the caller's savepoint is stopped instead
    // (not saved without its numbers; the caller lists it with the cause).
    try {
        if (t.state() == db::Estado::Insercao)
            numerarBoleto(dm, t);
    } catch (const db::Erro& e) {
        if (noPontoDoBoleto(t))
            throw;
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    // Two slips of one account with one number: the bank's return could not
    // tell them apart. The slip is not saved; the account's counters have
    // moved on, so doing it again draws the next number.
    bool duplicado = false;
    try {
        duplicado = nossoNumeroDuplicado(t);
    } catch (const db::Erro& e) {
        if (noPontoDoBoleto(t))
            throw;
        // The write itself will tell; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    if (duplicado) {
        const QString numero = QString::number(t.campo(B::Nossonumero).asLargeInt());
        if (noPontoDoBoleto(t))
            throw db::Erro(db::TipoErro::ChaveDuplicada,
                           QStringLiteral("nosso número %1 duplicado na conta do boleto; confira o contador da conta")
                               .arg(numero));
        dialogos().erro(QStringLiteral("CUIDADO!!!!  Nosso Número duplicado.  Refaça a operação"));
        db::abortar();
    }
}

} // namespace

QDate fixarDataDeEmissao(db::Database& banco, qint64 codigo, const QDate& hoje)
{
    banco.executar(QStringLiteral("UPDATE boletos SET data = ? WHERE codigo = ? AND data IS NULL"),
                   {QVariant(hoje), QVariant(codigo)});
    const QVariant data = banco.valor(QStringLiteral("SELECT data FROM boletos WHERE codigo = ?"), {QVariant(codigo)});
    if (!data.isValid() || data.isNull())
        return {};
    if (data.metaType().id() == QMetaType::QString)
        return QDate::fromString(data.toString().left(10), Qt::ISODate);
    return data.toDate();
}

void numerarNoPontoDoBoleto(db::Table& tabela)
{
    tabela.setProperty(NoPontoDoBoleto, true);
}

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblBoletos", Evento::BeforePost, TblBoletosBeforePost},
    };
    regras::registrar(QStringLiteral("boletos"), linhas);
}

} // namespace boletos
