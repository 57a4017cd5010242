#include "tests/platform/ui/banco_ui.h"

#include "tests/support/pg.h"

#include <QtTest/QTest>

namespace uiteste {

using db::TipoCampo;

Banco::Banco(bool pg) : BancoNovo(pg) {}

Banco::~Banco() {}

namespace {

db::DefCampo campo(const QString& nome, TipoCampo tipo, int tamanho = 0, const QString& mascara = {},
                   const QString& mostrado = {})
{
    db::DefCampo c;
    c.nome = nome;
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.mascara = mascara;
    c.mostrado = mostrado;
    return c;
}

} // namespace

db::DefTabela pessoas()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblPessoas");
    t.tabela = QStringLiteral("Pessoas");
    db::DefCampo corretorNome = campo(QStringLiteral("CorretorNome"), TipoCampo::Lookup);
    corretorNome.lookupTabela = QStringLiteral("Corretores");
    corretorNome.lookupChave = QStringLiteral("Codigo");
    corretorNome.lookupResultado = QStringLiteral("Corretor");
    corretorNome.lookupCampo = QStringLiteral("Corretor");
    t.campos = {
        campo(QStringLiteral("Codigo"), TipoCampo::AutoInc),
        campo(QStringLiteral("Nome"), TipoCampo::String, 30),
        campo(QStringLiteral("Cep"), TipoCampo::String, 10, QStringLiteral("99.999-999")),
        campo(QStringLiteral("Telefone"), TipoCampo::String, 14, QStringLiteral("(99)99999-9999")),
        campo(QStringLiteral("Cnpj"), TipoCampo::String, 18, QStringLiteral("99.999.999/9999-99")),
        campo(QStringLiteral("Cpf"), TipoCampo::String, 14, QStringLiteral("999.999.999-99")),
        campo(QStringLiteral("DtNasc"), TipoCampo::Date, 0, QStringLiteral("99/99/9999")),
        campo(QStringLiteral("Hora"), TipoCampo::Time, 0, QStringLiteral("99:99")),
        campo(QStringLiteral("Limite"), TipoCampo::Currency),
        campo(QStringLiteral("Porcentagem"), TipoCampo::Float),
        campo(QStringLiteral("Proprietario"), TipoCampo::Boolean, 0, {}, QStringLiteral("Sim;Não")),
        campo(QStringLiteral("Ativo"), TipoCampo::Boolean),
        campo(QStringLiteral("Obs"), TipoCampo::Memo),
        campo(QStringLiteral("Corretor"), TipoCampo::Float),
        corretorNome,
    };
    t.chave = {QStringLiteral("Codigo")};
    db::DefIndice nome;
    nome.nome = QStringLiteral("IdxNome");
    nome.campos = {QStringLiteral("Nome")};
    nome.semCaixa = true;
    t.indices = {nome};
    return t;
}

db::DefTabela corretores()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblCorretores");
    t.tabela = QStringLiteral("Corretores");
    t.campos = {
        campo(QStringLiteral("Codigo"), TipoCampo::AutoInc),
        campo(QStringLiteral("Corretor"), TipoCampo::String, 40),
    };
    t.chave = {QStringLiteral("Codigo")};
    return t;
}

void criar(db::Database& banco, const db::DefTabela& def)
{
    banco.criarTabela(def);
    banco.criarIndices(def);
}

void teclar(QWidget* widget, const QString& texto)
{
    for (QChar c : texto) {
        // Qt's key codes of the Latin-1 letters are their upper-case code points.
        const auto tecla = c.isLetterOrNumber() || c.isSpace() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, tecla, QString(c), Qt::NoModifier);
    }
}

void criarTabelas(db::Database& banco)
{
    criar(banco, corretores());
    criar(banco, pessoas());
}

} // namespace uiteste
