// The data module's commit, action log, read-only switch and clock.
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "modelo/dm_p.h"
#include "modelo/dm_regras.h"
#include "modelo/esquema.h"
#include "modelo/log_acoes.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/valores.h"
#include "platform/os/relogio.h"

namespace {

bool ehSenha(const db::DefCampo& campo)
{
    return campo.nome.contains(QLatin1String("senha"), Qt::CaseInsensitive);
}

} // namespace

namespace logacoes {

void instalar(db::Database& banco)
{
    if (!banco.ehPostgres())
        return;
    // WHEN OTHERS leaves out only a cancelled statement: that one still fails.
    banco.executar(QStringLiteral(
        "CREATE OR REPLACE FUNCTION nivo_log_acao(p_usuario text, p_data date, p_hora time, p_tabela text, "
        "p_operacao text, p_referencia text, p_campo1 text, p_campo2 text) RETURNS text LANGUAGE plpgsql AS $f$ "
        "BEGIN "
        "INSERT INTO log (usuario, data, hora, tabela, operacao, referencia, campo1, campo2) "
        "VALUES (p_usuario, p_data, p_hora, p_tabela, p_operacao, p_referencia, p_campo1, p_campo2); "
        "RETURN NULL; "
        "EXCEPTION WHEN OTHERS THEN RETURN SQLSTATE || ' ' || SQLERRM; "
        "END $f$"));
}

bool instalada(db::Database& banco)
{
    if (!banco.ehPostgres())
        return false;
    return banco
        .valor(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL"),
               {QStringLiteral("nivo_log_acao(text, date, time, text, text, text, text, text)")})
        .toBool();
}

} // namespace logacoes

std::pair<QString, QString> textosDescritivos(const db::DefTabela& def, const std::function<QString(int)>& texto)
{
    const int n = static_cast<int>(def.campos.size());
    const int primeiro = n < 3 ? 0 : 1;
    auto de = [&](int i) -> QString {
        if (i >= n || ehSenha(def.campos.at(i)))
            return {};
        return texto(i);
    };
    return {de(primeiro), de(primeiro + 1)};
}

void TdmDados::Commit(db::Table& tabela)
{
    if (!tabela.active() || tabela.filtered())
        return;
    tabela.refresh();
}

void TdmDados::Log(db::Table& dataset, const QString& operacao, const QString& referencia)
{
    try {
        const auto [campo1, campo2] =
            textosDescritivos(dataset.definicao(), [&](int i) { return dataset.field(i).asString(); });
        Log(dataset.objeto(), operacao, referencia, campo1, campo2);
    } catch (const std::exception& e) {
        logerros::registrarIgnorado(QStringLiteral("Log de ações: textos do registro"), e);
    }
}

void TdmDados::Log(const QString& objeto, const QString& operacao, const QString& referencia, const QString& campo1,
                   const QString& campo2)
{
    // A read-only user writes nothing, the log included, even where the
    // connection's own switch failed.
    if (d->somenteLeitura || !d->banco)
        return;
    try {
        const db::DefTabela* def = esquema::porTabela(campos::log::TABELA);
        if (!def)
            return;
        auto texto = [def](const char* coluna, const QString& valor) {
            return db::converterValor(valor, *def->campo(QString::fromUtf8(coluna)), db::Excesso::Cortar);
        };
        const QDateTime agora = this->agora();
        const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
        const QVariantList valores{texto(campos::log::Usuario, NomeUsuario),
                                   agora.date(),
                                   hora,
                                   texto(campos::log::Tabela, objeto),
                                   texto(campos::log::Operacao, operacao),
                                   texto(campos::log::Referencia, referencia),
                                   texto(campos::log::Campo1, campo1),
                                   texto(campos::log::Campo2, campo2)};
        // A log row that cannot be written never undoes the operation it tells
        // of. On PostgreSQL the server function keeps the refusal apart in one
        // statement (log_acoes.h); elsewhere, and on a database without the
        // function, the row runs in a savepoint of its own.
        if (d->bancoFuncaoLog != d->banco.get()) {
            d->bancoFuncaoLog = d->banco.get();
            d->funcaoLog = logacoes::instalada(*d->banco);
        }
        if (d->funcaoLog) {
            const QString recusa = d->banco->valor(QString::fromLatin1(logacoes::ComandoGravar), valores).toString();
            if (!recusa.isEmpty())
                logerros::registrarIgnorado(
                    QStringLiteral("Log de ações: gravar a linha (%1, %2)").arg(objeto, operacao),
                    db::Erro(db::TipoErro::Comando, QStringLiteral("O servidor recusou a linha do log."), recusa));
            else
                emit d->banco->tabelaAlterada(QString::fromLatin1(campos::log::TABELA).toLower());
            return;
        }
        d->banco->tentar([&] {
            d->banco->executar(
                QStringLiteral("INSERT INTO log (usuario, data, hora, tabela, operacao, referencia, campo1, campo2) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                valores);
        });
    } catch (const std::exception& e) {
        logerros::registrarIgnorado(QStringLiteral("Log de ações: gravar a linha (%1, %2)").arg(objeto, operacao), e);
    }
}

void TdmDados::Leitura()
{
    const bool somente = SomenteLeitura;
    d->somenteLeitura = somente;
    auto conexoes = [this, somente] {
        for (db::Database* b : {d->banco.get(), d->bancoLocal.get()}) {
            if (!b)
                continue;
            try {
                b->setSomenteLeitura(somente);
            } catch (const db::Erro&) {
                // Only while a transaction is open; the tables below still follow.
            }
        }
    };
    auto tabelas = [this, somente] {
        for (const auto& t : d->tabelas)
            t->setReadOnly(somente);
        if (d->campos)
            d->campos->setReadOnly(somente);
    };
    // Closing comes first and opening last, so that no moment of the switch
    // leaves anything writable to a read-only user.
    if (somente) {
        conexoes();
        tabelas();
    } else {
        tabelas();
        conexoes();
    }
}

void TdmDados::definirRelogio(std::function<QDateTime()> fonte)
{
    d->relogioDefinido.reset();
    if (fonte)
        d->relogioDefinido = std::make_unique<relogio::Substituto>(std::move(fonte));
}

QDateTime TdmDados::agora() const
{
    return relogio::agora();
}
