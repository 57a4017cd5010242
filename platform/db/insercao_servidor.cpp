#include "platform/db/insercao_servidor.h"

#include "platform/db/database_p.h"

namespace db::insercaoservidor {

void instalar(Database& banco)
{
    if (!banco.ehPostgres())
        return;
    // `tipo` is a null of the table's row type: it gives the function its
    // result type (the row as stored, RETURNING *). The column list is the
    // document's keys, quoted one by one, used twice in one order. WHEN OTHERS
    // leaves out only a cancelled statement: that one still fails.
    banco.executar(QStringLiteral(
        "CREATE OR REPLACE FUNCTION nivo_inserir(tipo anyelement, tabela text, valores json) "
        "RETURNS SETOF anyelement LANGUAGE plpgsql AS $f$ "
        "DECLARE colunas text; "
        "BEGIN "
        "SELECT string_agg(format('%I', k), ', ') INTO colunas FROM json_object_keys(valores) AS k; "
        "BEGIN "
        "IF colunas IS NULL THEN "
        "RETURN QUERY EXECUTE format('INSERT INTO %I DEFAULT VALUES RETURNING *', tabela); "
        "ELSE "
        "RETURN QUERY EXECUTE format('INSERT INTO %1$I (%2$s) SELECT %2$s "
        "FROM json_populate_record(NULL::%1$I, $1) RETURNING *', tabela, colunas) USING valores; "
        "END IF; "
        "IF NOT FOUND THEN PERFORM set_config('nivo.recusa', '', true); END IF; "
        "EXCEPTION WHEN OTHERS THEN "
        "PERFORM set_config('nivo.recusa', SQLSTATE || ' ' || SQLERRM, true); "
        "END; "
        "END $f$"));
    banco.impl().insercaoServidor = true;
}

bool instalada(Database& banco)
{
    if (!banco.ehPostgres())
        return false;
    return banco
        .valor(QStringLiteral("SELECT to_regprocedure(?) IS NOT NULL"), {QString::fromLatin1(Assinatura)})
        .toBool();
}

} // namespace db::insercaoservidor
