#include "core/inicializacao.h"

#include "modelo/campos.h"
#include "modelo/copia_seguranca.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "core/erros_registro.h"
#include "modelo/log_erros.h"
#include "modelo/permissao.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>

namespace inicio {

void FormataData()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

MensagemAbertura mensagemErroAbertura(const QStringList& falhas, const QString& motivoConexao)
{
    MensagemAbertura m;
    if (!motivoConexao.isEmpty())
        m.texto = motivoConexao + QLatin1String("\n\n");
    m.texto += TextoErroAbertura;
    if (falhas.size() <= MaxTabelasNoTexto) {
        for (const QString& nome : falhas)
            m.texto += QLatin1Char('\n') + nome;
    } else {
        m.texto += QStringLiteral(" %1 tabelas (a lista está nos detalhes).").arg(falhas.size());
        m.detalhes = falhas.join(QLatin1Char('\n'));
    }
    m.texto += QLatin1String("\n\n") + LinhaSuporte;
    return m;
}

QString mensagemSemBanco(const QString& motivoConexao)
{
    return motivoConexao + QLatin1String("\n\n") + TextoSemBanco + QLatin1String("\n\n") + LinhaSuporte;
}

bool abrirBanco(TdmDados& dm)
{
    try {
        dm.conectarCep();
    } catch (...) {
        logerros::registrarIgnorado(QStringLiteral("Início: abrir o banco de CEP"));
    }
    const QStringList falhas = dm.abrirTabelas();
    if (falhas.isEmpty())
        return true;
    const MensagemAbertura m = dm.conectado() ? mensagemErroAbertura(falhas, dm.erroConexao())
                                              : MensagemAbertura{mensagemSemBanco(dm.erroConexao()), {}};
    if (m.detalhes.isEmpty())
        dialogos().erro(m.texto);
    else
        dialogos().erroComDetalhes(m.texto, m.detalhes);
    return !dialogos().simNao(PerguntaAbortar, {}, Icone::Erro);
}

namespace {

// The rents' charges the clean-up sets to zero: the fields of the rents' partial
// index of null charges, in its order, so that the statement's condition is the
// index's own and the database reads only the rows the index holds.
QStringList encargosDosAlugueis()
{
    if (const db::DefTabela* t = esquema::porObjeto(QStringLiteral("TblAlugueis")))
        for (const db::DefIndice& i : t->indices)
            if (!i.seNulo.isEmpty() && i.nome == QLatin1String("PorEncargoNulo"))
                return i.seNulo;
    using namespace campos::Alugueis;
    QStringList r;
    for (const char* c : {Iptu, Agua, Luz, Cond, Seguro, TaxaLixo, Debito, Credito})
        r << QString::fromUtf8(c);
    return r;
}

} // namespace

const QStringList& comandosLimpeza()
{
    // The null charges of the rents in one statement, not one per column.
    static const QStringList lista = [] {
        const QStringList encargos = encargosDosAlugueis();
        QStringList atribuicoes;
        for (const QString& c : encargos)
            atribuicoes << QStringLiteral("%1 = COALESCE(%1, 0)").arg(db::identificador(c));
        return QStringList{QStringLiteral("DELETE FROM caixa WHERE (caixa is null or caixa <= 0)"),
                           QStringLiteral("UPDATE alugueis SET %1 WHERE %2")
                               .arg(atribuicoes.join(QStringLiteral(", ")), db::condicaoAlgumNulo(encargos))};
    }();
    return lista;
}

int limpezaInicial(db::Database& banco) noexcept
{
    int falhas = 0;
    for (const QString& sql : comandosLimpeza()) {
        try {
            banco.executar(sql);
        } catch (...) {
            ++falhas;
        }
    }
    return falhas;
}

bool atualizacaoLigada(TdmDados& dm)
{
    try {
        db::Table& t = *dm.TblConfiguracoes;
        if (!t.active())
            return false;
        t.first();
        return !t.isEmpty() && t.campo(campos::Configuracoes::Atualizacao).asBoolean();
    } catch (...) {
        return false;
    }
}

VerificadorAtualizacao::Contexto contextoAtualizacao(TdmDados& dm)
{
    VerificadorAtualizacao::Contexto c;
    QString pasta = dm.pastaPrograma();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    c.pastaPrograma = pasta;
    c.enderecos = atualizacao::lerEnderecos();
    c.tblAtualiza = dm.TblAtualiza;
    c.atualizacaoLigada = [&dm] { return atualizacaoLigada(dm); };
    c.permissao = [](const QString& modulo) { return Permissao(modulo); };
    c.registrarErro = [](const QString& mensagem) { RegistraErro(mensagem); };
    c.aliasBanco = dm.AliasBanco();
    return c;
}

QString pastaDados(const TdmDados& dm)
{
    return copiaseguranca::origemDe(dm).pastaDados;
}

} // namespace inicio
