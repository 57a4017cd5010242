#include "tests/platform/db/banco_teste.h"

#include "tests/support/pg.h"

namespace dbteste {

using db::TipoCampo;

bool pgDisponivelParaTestes()
{
    return nivotest::pgDisponivel();
}

db::DefCampo campo(const QString& nome, TipoCampo tipo, int tamanho, const QString& mostrado)
{
    db::DefCampo c;
    c.nome = nome;
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.mostrado = mostrado;
    return c;
}

db::DefCampo lookup(const QString& nome, const QString& tabela, const QString& chave, const QString& resultado,
                    const QString& campoLocal)
{
    db::DefCampo c = campo(nome, TipoCampo::Lookup);
    c.lookupTabela = tabela;
    c.lookupChave = chave;
    c.lookupResultado = resultado;
    c.lookupCampo = campoLocal;
    return c;
}

db::DefTabela alugueis()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblAlugueis");
    t.tabela = QStringLiteral("Alugueis");
    t.campos = {
        campo(QStringLiteral("Codigo"), TipoCampo::AutoInc),
        campo(QStringLiteral("Imovel"), TipoCampo::Float),
        campo(QStringLiteral("Mes"), TipoCampo::String, 10),
        campo(QStringLiteral("Ano"), TipoCampo::Float),
        campo(QStringLiteral("Vencimento"), TipoCampo::Date),
        campo(QStringLiteral("Valor"), TipoCampo::Currency),
        campo(QStringLiteral("Pagar"), TipoCampo::Currency),
        campo(QStringLiteral("Dt_pagamento"), TipoCampo::Date),
        campo(QStringLiteral("Pago"), TipoCampo::Boolean, 0, QStringLiteral("Sim;Não")),
        campo(QStringLiteral("Cod_CDebito"), TipoCampo::Float),
        campo(QStringLiteral("Obs"), TipoCampo::Memo, 5),
    };
    t.chave = {QStringLiteral("Codigo")};
    db::DefIndice venc;
    venc.nome = QStringLiteral("IdxVencimento");
    venc.campos = {QStringLiteral("Vencimento")};
    venc.semCaixa = true;
    t.indices = {venc};
    return t;
}

db::DefTabela cDebitos()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblC_Debitos");
    t.tabela = QStringLiteral("C_Debitos");
    t.campos = {
        campo(QStringLiteral("Codigo"), TipoCampo::AutoInc),
        campo(QStringLiteral("Imovel"), TipoCampo::Float),
        campo(QStringLiteral("Mes"), TipoCampo::String, 10),
        campo(QStringLiteral("Ano"), TipoCampo::Float),
        campo(QStringLiteral("Vencimento"), TipoCampo::Date),
        campo(QStringLiteral("Descricao"), TipoCampo::String, 60),
        campo(QStringLiteral("Credito"), TipoCampo::Boolean, 0, QStringLiteral("Sim;Não")),
        campo(QStringLiteral("Valor"), TipoCampo::Currency),
    };
    t.chave = {QStringLiteral("Codigo")};
    return t;
}

db::DefTabela imoveis()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblImoveis");
    t.tabela = QStringLiteral("Imoveis");
    t.campos = {
        campo(QStringLiteral("Codigo"), TipoCampo::Float),
        campo(QStringLiteral("Endereco"), TipoCampo::String, 80),
        campo(QStringLiteral("Porcentagem"), TipoCampo::Float),
        campo(QStringLiteral("Corretor"), TipoCampo::Float),
        lookup(QStringLiteral("CorretorNome"), QStringLiteral("Corretores"), QStringLiteral("Codigo"),
               QStringLiteral("Corretor"), QStringLiteral("Corretor")),
    };
    t.chave = {QStringLiteral("Codigo")};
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

db::DefTabela clientes(bool filtroSemCaixa)
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblCliente");
    t.tabela = QStringLiteral("Clientes");
    t.campos = {
        campo(QStringLiteral("CPF_CNPJ"), TipoCampo::String, 30),
        campo(QStringLiteral("Nome"), TipoCampo::String, 80),
        campo(QStringLiteral("Endereco"), TipoCampo::String, 120),
        campo(QStringLiteral("DtNasc"), TipoCampo::Date),
        campo(QStringLiteral("Proprietário"), TipoCampo::Boolean, 0, QStringLiteral("Sim;Não")),
        campo(QStringLiteral("Codigo"), TipoCampo::Float),
        campo(QStringLiteral("Hora"), TipoCampo::Time),
        campo(QStringLiteral("Cadastro"), TipoCampo::DateTime),
        campo(QStringLiteral("Limite"), TipoCampo::Currency),
        campo(QStringLiteral("Corretor"), TipoCampo::Integer),
        campo(QStringLiteral("Foto"), TipoCampo::Blob),
    };
    t.chave = {QStringLiteral("Codigo")};
    db::DefIndice nome;
    nome.nome = QStringLiteral("IdxNome");
    nome.campos = {QStringLiteral("Nome")};
    nome.semCaixa = true;
    t.indices = {nome};
    t.filtroSemCaixa = filtroSemCaixa;
    return t;
}

db::DefTabela configuracoes()
{
    db::DefTabela t;
    t.objeto = QStringLiteral("TblConfiguracoes");
    t.tabela = QStringLiteral("Configuracoes");
    t.campos = {
        campo(QStringLiteral("Multa"), TipoCampo::Float),
        campo(QStringLiteral("Juros"), TipoCampo::Currency),
        campo(QStringLiteral("Texto"), TipoCampo::Memo),
    };
    return t;
}

void criar(db::Database& banco, const db::DefTabela& def)
{
    banco.criarTabela(def);
    banco.criarIndices(def);
}

} // namespace dbteste
