#include "modelo/esquema.h"

#include "modelo/esquema_montagem.h"

namespace esquema {

const QList<db::DefTabela>& tabelas()
{
    static const QList<db::DefTabela> lista = [] {
        QList<db::DefTabela> l;
        detalhe::tabelasPessoasImoveis(l);
        detalhe::tabelasLotesCobrancaCaixa(l);
        detalhe::tabelasConfiguracaoUsuarios(l);
        return l;
    }();
    return lista;
}

const db::DefTabela* porObjeto(const QString& objeto)
{
    for (const auto& t : tabelas())
        if (t.objeto.compare(objeto, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const db::DefTabela* porTabela(const QString& tabela)
{
    QString nome = tabela.trimmed();
    if (nome.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        nome.chop(3);
    for (const auto& t : tabelas())
        if (t.tabela.compare(nome, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace esquema
