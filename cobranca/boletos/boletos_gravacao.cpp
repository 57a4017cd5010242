#include "cobranca/boletos/boletos_gravacao.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"

namespace boletos {

namespace {

namespace B = campos::Boletos;
namespace Cfg = campos::Cfgboleto;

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

    db::Transacao transacao(banco);
    const int contas =
        banco.executar(QStringLiteral("UPDATE cfgboleto SET nossonumero = COALESCE(nossonumero, 0) + 1, "
                                      "numerodocumento = COALESCE(numerodocumento, 0) + 1 WHERE codigo = ?"),
                       {conta});
    if (contas == 0)
        return; // no such account: the slip keeps its numbers
    db::Query q(banco, QStringLiteral("SELECT * FROM cfgboleto WHERE codigo = ?"));
    q.setTipos(*def);
    q.addBindValue(conta);
    q.open();
    if (q.eof())
        return;
    const double nossoNumero = q.campo(Cfg::NossoNumero).asFloat() - 1;
    const double documento = q.campo(Cfg::NumeroDocumento).asFloat() - 1;
    const QString referencia = q.campo(Cfg::Codigo).asString();
    const auto [campo1, campo2] =
        textosDescritivos(*def, [&](int i) { return q.campo(def->campos.at(i).nome).asString(); });
    q.close();

    // The account row was saved: its log row, as for any save of an account.
    dm.Log(def->objeto, QStringLiteral("Salvar"), referencia, campo1, campo2);
    transacao.confirmar();

    t.campo(B::Nossonumero).setAsFloat(nossoNumero);
    t.campo(B::Documento).setAsFloat(documento);
}

void conferirNossoNumero(db::Table& t)
{
    const QVariant nossoNumero = t.campo(B::Nossonumero).value();
    const QVariant conta = t.campo(B::Banco).value();
    QString sql = QStringLiteral("SELECT 1 FROM boletos WHERE nossonumero = ? AND banco = ?");
    QVariantList valores{nossoNumero, conta};
    if (t.state() == db::Estado::Edicao) {
        sql += QStringLiteral(" AND codigo <> ?");
        valores << t.campo(B::Codigo).value();
    }
    if (t.banco().valor(sql, valores).isValid())
        dialogos().erro(QStringLiteral("CUIDADO!!!!  Nosso Número duplicado.  Refaça a operação"));
}

void TblBoletosBeforePost(TdmDados& dm, db::Table& t)
{
    // Nothing here stops the slip: a failure keeps the numbers it has.
    try {
        if (t.state() == db::Estado::Insercao)
            numerarBoleto(dm, t);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    try {
        conferirNossoNumero(t);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

} // namespace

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
