#include "updater/atualizacao.h"

#include "updater/exclusividade.h"
#include "updater/plano.h"
#include "updater/reestruturacao.h"
#include "updater/referencia.h"
#include "updater/estornos_migrel.h"
#include "updater/grafia_tipos_migrel.h"
#include "updater/sementes_migrel.h"
#include "updater/vinculos_migrel.h"
#include "modelo/papel_relatorios.h"
#include "modelo/log_acoes.h"

#include "modelo/configuracao_banco.h"
#include "modelo/copia_seguranca.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/estrutura.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"
#include "platform/os/programa.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace migrel {

namespace {

using Dizer = std::function<void(const QString&)>;

QString textoErro(const db::Erro& e)
{
    const QString detalhe = e.detalhe().section(QLatin1Char('\n'), 0, 0).trimmed();
    return detalhe.isEmpty() ? e.mensagem() : QStringLiteral("%1 (%2)").arg(e.mensagem(), detalhe);
}

QString descreverMudanca(const QString& tabela, const MudancaTipo& m)
{
    const int de = db::larguraTexto(m.de), para = db::larguraTexto(m.para);
    if (de > 0 && para > 0)
        return QStringLiteral("%1: campo %2 alargado de %3 para %4 caracteres.")
            .arg(tabela, m.coluna)
            .arg(de)
            .arg(para);
    return QStringLiteral("%1: campo %2 mudado de %3 para %4, com os dados convertidos.")
        .arg(tabela, m.coluna, m.de, m.para);
}

QString descreverResto(const PlanoTabela& p)
{
    QStringList r;
    for (const MudancaTipo& m : p.tipos)
        r << QStringLiteral("%1 é %2 e devia ser %3").arg(m.coluna, m.de, m.para);
    for (const QString& c : p.colunasNovas)
        r << QStringLiteral("falta o campo %1").arg(c);
    for (const QString& g : p.gatilhosNovos)
        r << QStringLiteral("falta a numeração automática %1").arg(g);
    for (const QString& i : p.indicesNovos + p.indicesRefeitos)
        r << QStringLiteral("o índice %1 não está como devia").arg(nomeExibidoIndice(*p.def, i));
    return r.join(QStringLiteral("; "));
}

// Numbers the rows of an AutoInc column just added, in the rows' order (the
// counter then continues above them).
void numerarAutoInc(db::Database& banco, const db::DefTabela& def, const QStringList& novas)
{
    const QString t = db::identificador(def.tabela);
    const QString rid = QLatin1String(db::ColunaRid);
    for (const QString& nome : novas) {
        const db::DefCampo* c = def.campo(nome);
        if (!c || c->tipo != db::TipoCampo::AutoInc)
            continue;
        const QString col = db::identificador(c->nome);
        banco.executar(QStringLiteral("UPDATE %1 SET %2 = s.n FROM (SELECT %3 AS r, ROW_NUMBER() OVER (ORDER BY %3) "
                                      "AS n FROM %1) AS s WHERE s.r = %1.%3 AND %1.%2 IS NULL")
                           .arg(t, col, rid));
    }
}

// One table's changes in one transaction; the lines told once it committed.
QStringList aplicarTabela(db::Database& banco, const PlanoTabela& p, const Estrutura& nova)
{
    const db::DefTabela& def = *p.def;
    const QString tabela = def.tabela;
    QStringList linhas;
    db::Transacao tx(banco);
    if (p.criar) {
        banco.criarTabela(def);
        banco.criarIndices(def);
        linhas << QStringLiteral("Tabela %1 criada.").arg(tabela);
    } else {
        if (!p.tipos.isEmpty()) {
            QList<MudancaCampo> mudancas;
            for (const MudancaTipo& m : p.tipos) {
                FieldChangeRecord r;
                r.tipo = m.para;
                mudancas.append({m.coluna, r});
                linhas << descreverMudanca(tabela, m);
            }
            reestruturar(banco, tabela, mudancas);
        }
        if (!p.colunasNovas.isEmpty() || !p.tipos.isEmpty() || !p.gatilhosNovos.isEmpty()) {
            db::esquecerEstrutura(banco, tabela);
            banco.criarTabela(def); // the missing columns, the AutoInc counters
            numerarAutoInc(banco, def, p.colunasNovas);
            banco.criarTabela(def); // counters past the numbered rows
            for (const QString& c : p.colunasNovas)
                linhas << QStringLiteral("%1: campo %2 incluído.").arg(tabela, c);
            for (const QString& g : p.gatilhosNovos)
                linhas << QStringLiteral("%1: numeração automática (%2) refeita.").arg(tabela, g);
        }
        for (const QString& i : p.indicesRefeitos)
            banco.executar(QStringLiteral("DROP INDEX %1").arg(db::identificador(i)));
        if (!p.indicesNovos.isEmpty() || !p.indicesRefeitos.isEmpty()) {
            banco.criarIndices(def);
            for (const QString& i : p.indicesNovos)
                linhas << QStringLiteral("%1: índice %2 criado.").arg(tabela, nomeExibidoIndice(def, i));
            for (const QString& i : p.indicesRefeitos)
                linhas << QStringLiteral("%1: índice %2 refeito.").arg(tabela, nomeExibidoIndice(def, i));
        }
    }
    // What the statements did, read back: a step the database skipped
    // silently fails here rather than later in the program.
    db::esquecerEstrutura(banco, tabela);
    const PlanoTabela resto = planejarTabela(def, db::lerEstrutura(banco), nova);
    if (!resto.vazio())
        throw db::Erro(db::TipoErro::Comando,
                       QStringLiteral("a tabela não ficou no formato novo: %1.").arg(descreverResto(resto)));
    tx.confirmar();
    return linhas;
}

struct Execucao {
    const OpcoesAtualizacao& opcoes;
    const Relato& relato;

    void diga(const QString& l) const
    {
        if (relato.linha)
            relato.linha(l);
    }
    void progresso(int feito, int total) const
    {
        if (relato.progresso)
            relato.progresso(feito, total);
    }

    CodigoSaida rodar()
    {
        const QString pasta = opcoes.pastaPrograma.isEmpty() ? programa::DiretoriodoExecutavel() : opcoes.pastaPrograma;
        const QString nome = programa::lerAliasBanco(pasta);
        configbanco::LocalBanco local;
        try {
            local = configbanco::resolver(nome, pasta);
        } catch (const configbanco::ErroConfiguracao& e) {
            diga(QStringLiteral("O banco de dados \"%1\" não foi encontrado: %2").arg(nome, e.mensagem()));
            return SemConexao;
        }
        diga(QStringLiteral("Banco de dados: %1.").arg(local.descricao()));

        std::unique_ptr<db::Database> banco;
        try {
            if (local.tipo == configbanco::TipoBanco::SQLite) {
                if (!QFileInfo(local.arquivo()).isFile()) {
                    if (!local.padrao && !QFileInfo(local.pasta).isDir()) {
                        diga(QStringLiteral("A pasta de dados \"%1\" não existe: confira o path.ali e a configuração "
                                            "do banco.")
                                 .arg(QDir::toNativeSeparators(local.pasta)));
                        return SemConexao;
                    }
                    diga(QStringLiteral("Ainda não há banco de dados nesta pasta: nada a atualizar (o Nivo cria o "
                                        "banco já no formato atual ao ser aberto)."));
                    return Sucesso;
                }
                banco = db::Database::abrirSqlite(local.arquivo());
            } else {
                banco = db::Database::abrirPostgres(local.postgres);
            }
        } catch (const db::Erro& e) {
            diga(QStringLiteral("Não foi possível abrir o banco de dados: %1").arg(textoErro(e)));
            return SemConexao;
        }
        return atualizarBanco(*banco, local, pasta);
    }

    CodigoSaida atualizarBanco(db::Database& banco, const configbanco::LocalBanco& local, const QString& pasta)
    {
        const QString uso = tomarExclusividade(banco);
        if (!uso.isEmpty()) {
            diga(uso);
            diga(QStringLiteral("Nada foi alterado."));
            return EmUso;
        }
        Estrutura atual, nova;
        QList<PlanoTabela> planos;
        PlanoSementes sementes;
        std::optional<PassoSemente> vinculos;
        std::optional<PassoSemente> especies;
        std::optional<PassoSemente> estornos;
        bool papelFora = false;    // PostgreSQL: the reports role's privileges differ from the registry's list
        bool semFuncaoLog = false; // PostgreSQL: the action log's server function is missing
        try {
            if (dmbanco::semTabelas(banco)) {
                diga(QStringLiteral("O banco de dados ainda não tem as tabelas do Nivo: nada a atualizar (o Nivo as "
                                    "cria já no formato atual ao ser aberto)."));
                return Sucesso;
            }
            diga(QStringLiteral("Lendo a estrutura das tabelas..."));
            atual = db::lerEstrutura(banco);
            nova = estruturaNova(banco.backend(), local.postgres);
            planos = planejar(atual, nova);
            sementes = planejarSementes(banco, atual);
            // The data folder: the database's, or the program's "Banco" for a server.
            const QString pastaDados = local.tipo == configbanco::TipoBanco::SQLite
                                           ? local.pasta
                                           : QDir(pasta).filePath(configbanco::PastaPadrao);
            vinculos = passoVinculosBoletos(banco, atual, {pastaDados, relato.lista});
            especies = passoGrafiaEspecies(banco, atual);
            estornos = passoTextosDeEstornos(banco, atual);
            papelFora = banco.ehPostgres() && !papelrelatorios::emDia(banco);
            semFuncaoLog = banco.ehPostgres() && !logacoes::instalada(banco);
        } catch (const db::Erro& e) {
            diga(QStringLiteral("Não foi possível ler a estrutura do banco de dados: %1").arg(textoErro(e)));
            diga(QStringLiteral("Nada foi alterado."));
            return SemConexao;
        }

        QList<const PlanoTabela*> aFazer;
        for (const PlanoTabela& p : planos) {
            for (const QString& c : p.colunasMaisLargas)
                diga(QStringLiteral("%1: o campo %2 é mais largo do que o formato atual e fica como está.")
                         .arg(p.def->tabela, c));
            if (!p.vazio())
                aFazer << &p;
        }
        QList<PassoSemente> passos = passosSementes(sementes);
        if (vinculos)
            passos.append(*vinculos);
        if (especies)
            passos.append(*especies);
        if (estornos)
            passos.append(*estornos);
        if (semFuncaoLog)
            passos.append(PassoSemente{QStringLiteral("função do log de ações"), [](db::Database& b) {
                                           logacoes::instalar(b);
                                           return QStringLiteral("Log de ações: função de gravação das linhas "
                                                                 "instalada no servidor.");
                                       }});
        // A table made or changed here gets the reports role's privileges too.
        papelFora = papelFora || (banco.ehPostgres() && !aFazer.isEmpty());
        if (aFazer.isEmpty() && passos.isEmpty() && !papelFora) {
            diga(QStringLiteral("O banco de dados já está atualizado: nada foi alterado."));
            return Sucesso;
        }

        copiaseguranca::Origem origem;
        origem.pastaLocal = QDir(pasta).filePath(configbanco::PastaPadrao);
        origem.conexao = &banco;
        if (local.tipo == configbanco::TipoBanco::PostgreSQL) {
            origem.postgres = true;
            origem.postgresConfig = local.postgres;
        } else {
            origem.pastaDados = local.pasta;
        }
        copiaseguranca::Opcoes opcoesCopia;
        opcoesCopia.pastaBase = opcoes.pastaCopia;
        diga(QStringLiteral("Fazendo a cópia de segurança..."));
        // Kept apart from the day's folder, which Nivo's close replaces with
        // the updated data: this copy stays until someone removes it.
        const copiaseguranca::Resultado copia = copiaseguranca::copiarAntesDaAtualizacao(origem, opcoesCopia);
        if (!copia.erros.isEmpty() || copia.pasta.isEmpty()) {
            for (const QString& e : copia.erros)
                diga(e);
            diga(QStringLiteral("A cópia de segurança falhou: nada foi alterado."));
            return SemCopia;
        }
        diga(QStringLiteral("Cópia de segurança do banco feita em \"%1\": com ela a atualização pode ser desfeita. "
                            "Ela fica nessa pasta até alguém apagá-la; as cópias que o Nivo faz ao fechar não a "
                            "substituem.")
                 .arg(QDir::toNativeSeparators(copia.pasta)));

        const int total = static_cast<int>(aFazer.size() + passos.size()) + (papelFora ? 1 : 0);
        int feito = 0;
        progresso(feito, total);
        QStringList falhas;
        for (const PlanoTabela* p : aFazer) {
            try {
                for (const QString& l : aplicarTabela(banco, *p, nova))
                    diga(l);
            } catch (const db::Erro& e) {
                diga(QStringLiteral("%1: FALHOU — %2 A tabela ficou como estava.").arg(p->def->tabela, textoErro(e)));
                falhas << p->def->tabela;
            }
            progresso(++feito, total);
        }
        for (const PassoSemente& s : passos) {
            try {
                const QString l = s.executar(banco);
                if (!l.isEmpty())
                    diga(l);
            } catch (const db::Erro& e) {
                diga(QStringLiteral("Linhas iniciais (%1): FALHOU — %2").arg(s.nome, textoErro(e)));
                falhas << s.nome;
            }
            progresso(++feito, total);
        }
        if (papelFora) {
            const QString papel = papelrelatorios::nomeDoBanco(banco);
            try {
                db::Transacao tx(banco);
                const bool feitoPapel = papelrelatorios::preparar(banco);
                tx.confirmar();
                if (feitoPapel) {
                    diga(QStringLiteral("Usuário de relatórios %1: leitura liberada só do que os relatórios podem "
                                        "mostrar.")
                             .arg(papel));
                } else {
                    diga(QStringLiteral("Usuário de relatórios %1: não existe no servidor e este usuário não pode "
                                        "criá-lo. Execute o Diraroduzu como administrador do servidor e depois o "
                                        "Migrel de novo; até lá o gerador de relatórios não roda.")
                             .arg(papel));
                    falhas << QStringLiteral("usuário de relatórios");
                }
            } catch (const db::Erro& e) {
                diga(QStringLiteral("Usuário de relatórios %1: FALHOU — %2").arg(papel, textoErro(e)));
                falhas << QStringLiteral("usuário de relatórios");
            }
            progresso(++feito, total);
        }
        if (!falhas.isEmpty()) {
            diga(QStringLiteral("A atualização terminou com falhas em: %1. O que falhou ficou como estava; "
                                "corrija a causa e execute o Migrel de novo.")
                     .arg(falhas.join(QStringLiteral(", "))));
            return FalhaParcial;
        }
        diga(QStringLiteral("Banco de dados atualizado: %1 tabela(s) alterada(s).").arg(aFazer.size()));
        return Sucesso;
    }
};

} // namespace

CodigoSaida atualizar(const OpcoesAtualizacao& opcoes, const Relato& relato)
{
    Execucao e{opcoes, relato};
    try {
        return e.rodar();
    } catch (const db::Erro& erro) {
        e.diga(QStringLiteral("Erro inesperado no banco de dados: %1").arg(textoErro(erro)));
    } catch (const std::exception& erro) {
        e.diga(QStringLiteral("Erro inesperado: %1").arg(QString::fromUtf8(erro.what())));
    }
    return FalhaParcial;
}

} // namespace migrel
