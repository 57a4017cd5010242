// Tables of subdivisions and lots, bank slips and their accounts, and the cash
// book with its boxes, chart of accounts and bills.
#include "modelo/esquema_montagem.h"

namespace esquema::detalhe {

using namespace montagem;

namespace {

db::DefTabela loteamento()
{
    return tabela(QStringLiteral("TblLoteamento"), QStringLiteral("Loteamento"),
                  {
                      autoInc("Codigo"),
                      texto("Loteamento", 150),
                      texto("Bairro", 40),
                      texto("Endereco", 120),
                      texto("Cidade", 40),
                      texto("Estado", 2),
                      real("Quadras"),
                      real("Lotes"),
                      real("LotesxQuadras"),
                      memo("Proprietarios_add", 5),
                  });
}

db::DefTabela lotes()
{
    auto t = tabela(QStringLiteral("TblLotes"), QStringLiteral("Lotes_"),
                    {
                        real("Loteamento"),
                        texto("Quadra", 60),
                        real("Lote"),
                        real("Cliente"),
                        texto("Telefone", 20, kFone9),
                        real("Frente"),
                        real("Fundo"),
                        moeda("Valor"),
                        real("Status"),
                        real("Corretor"),
                        memo("Descricao", 10),
                        texto("Endereco", 80),
                        real("Area"),
                        data("Inicio", kData),
                        data("Termino", kData),
                        autoInc("Codigo"),
                        moeda("Entrada"),
                        exibido(real("Quitacao"), db::Exibicao::Dinheiro),
                        real("Percentual"),
                        memo("Clientes_add", 5),
                        busca("LoteamentoNome", "Loteamento", "Codigo", "Loteamento", "Loteamento"),
                        busca("StatusNome", "Status", "Codigo", "Status", "Status"),
                        memo("Proprietarios_add", 5),
                        texto("Cep", 255, kCep),
                        memo("HistoricoClientes", 5),
                        moeda("Valorm2"),
                        memo("Lote_conjugado", 5),
                    });
    // Blocks in order, and the lots of a block by number.
    ordenarPor(t, indice("IdxQuadra", {"Quadra", "Lote"}, true));
    t.filtroSemCaixa = true;
    // The lots of one subdivision (its filters compare blocks ignoring case),
    // and the lots of one person.
    indiceDesempenho(t, QStringLiteral("PorLoteamento"), {"Loteamento", "Quadra", "Lote"}, true);
    indiceDesempenho(t, QStringLiteral("PorCliente"), {"Cliente"});
    return t;
}

db::DefTabela parcelamento()
{
    auto t = tabela(QStringLiteral("TblParcelamento"), QStringLiteral("Parcelamento"),
                    {
                        autoInc("Codigo"),
                        real("Lote"),
                        texto("Mes", 30),
                        real("Ano"),
                        moeda("Pagar"),
                        moeda("Pago"),
                        data("Vencimento", kData),
                        data("Dt_pagamento", kData),
                        texto("Descricao", 80),
                        data("Dt_Cadastro", kData),
                        real("Barras"),
                        real("Loteamento"),
                        texto("Quadra", 60),
                        texto("Parcela", 100),
                        texto("NossoNumero", 255),
                        busca("LoteamentoNome", "Loteamento", "Codigo", "Loteamento", "Loteamento"),
                        // The slip the instalment is billed by (Boletos.Codigo), as for rents.
                        real("Boleto"),
                    });
    ordenarPor(t, indice("IdxVencimento", {"Vencimento"}, true));
    // The instalments of one lot, and an instalment by its slip or payment key.
    indiceDesempenho(t, QStringLiteral("PorBoleto"), {"Boleto"});
    indiceDesempenho(t, QStringLiteral("PorLote"), {"Loteamento", "Quadra", "Lote"});
    indiceDesempenho(t, QStringLiteral("PorNossoNumero"), {"NossoNumero"});
    indiceDesempenho(t, QStringLiteral("PorBarras"), {"Barras"});
    return t;
}

db::DefTabela promissoria()
{
    return tabela(QStringLiteral("TblPromissoria"), QStringLiteral("Promissoria"),
                  {
                      autoInc("Codigo"),
                      data("Vencimento", kData),
                      moeda("Valor"),
                      texto("DataExtenso", 200),
                      texto("ValorExtenso", 200),
                      texto("Emitente", 200),
                      texto("Cpf", 50, kCpf),
                      texto("Endereco", 200),
                      data("Data", kData),
                      texto("Numero", 100),
                      texto("Rg", 100),
                      logico("Pago", kSimNao),
                      memo("Descricao", 5),
                      texto("Reajuste", 100),
                      inteiro("Favorecido"),
                      inteiro("QuemFavorecido"),
                      texto("Bairro", 200),
                  });
}

db::DefTabela fotosLotes()
{
    auto t = tabela(QStringLiteral("TblFotosLotes"), QStringLiteral("Fotoslotes"),
                    {
                        autoInc("Codigo"),
                        real("Lote"),
                        texto("Caminho", 255),
                        texto("Descricao", 80),
                    });
    indiceDesempenho(t, QStringLiteral("PorLote"), {"Lote"});
    return t;
}

db::DefTabela medidasLotes()
{
    auto t = tabela(QStringLiteral("TblMedidasLotes"), QStringLiteral("medidas_lotes"),
                    {
                        autoInc("Codigo"),
                        inteiro("Lote"),
                        real("Medida"),
                        texto("Descricao", 255),
                    });
    indiceDesempenho(t, QStringLiteral("PorLote"), {"Lote"});
    return t;
}

db::DefTabela reajuste()
{
    return tabela(QStringLiteral("TblReajuste"), QStringLiteral("Reajuste"),
                  {
                      real("Loteamento"),
                      real("Lote"),
                      data("Data", kData),
                      logico("Reajuste"),
                      texto("Quadra", 60),
                  },
                  {});
}

db::DefTabela boletos()
{
    auto t = tabela(QStringLiteral("TblBoletos"), QStringLiteral("Boletos"),
                    {
                        autoInc("Codigo"),
                        real("Sacado"),
                        data("Vencimento", kData),
                        data("Data", kData),
                        real("Documento"),
                        moeda("Valor"),
                        memo("Instrucoes", 5),
                        logico("Pago", kSimNao),
                        real("Nossonumero"),
                        real("Banco"),
                        // A rent's slip knows what it carries, as issued: the
                        // rent's own part (Pagar less the credits), the late
                        // fine and interest of a slip issued late, each charge
                        // and the other debits, adding up to Valor. Empty on
                        // slips of instalments, typed on the billing form or
                        // issued by older versions.
                        moeda("ValorAluguel"),
                        moeda("MultaJuros"),
                        moeda("Iptu"),
                        moeda("TaxaLixo"),
                        moeda("Cond"),
                        moeda("Seguro"),
                        moeda("Agua"),
                        moeda("Luz"),
                        moeda("Debito"),
                    });
    // Kept in the stored table for the installations the updater brought up to
    // date; the program neither reads nor writes it.
    t.colunasExtras = {data("DtPagamento")};
    // A slip by its number in its bank account (return settlement, duplicate check).
    indiceDesempenho(t, QStringLiteral("PorNossoNumero"), {"Nossonumero", "Banco"});
    return t;
}

db::DefTabela cfgBoleto()
{
    return tabela(QStringLiteral("TblCfgBoletos"), QStringLiteral("Cfgboleto"),
                  {
                      texto("Carteira", 40),    memo("Instrucoes", 5),      texto("LocalPagamento", 120),
                      real("NumeroDocumento"),  texto("CodigoCedente", 20), texto("DigitoCedente", 20),
                      texto("Inscricao", 50),   texto("BancoNome", 60),     texto("BancoNumero", 10),
                      real("NossoNumero"),      texto("Layout", 100),       autoInc("Codigo"),
                      texto("Agencia", 30),     texto("CodigoAgencia", 30), texto("Conta", 30),
                      texto("CodigoConta", 30), texto("NomeCedente", 120),  texto("CnpjCpf", 40),
                      texto("Convenio", 30),    texto("Local", 255),        texto("Especie", 255),
                  });
}

db::DefTabela matricial()
{
    return tabela(QStringLiteral("TblMatricial"), QStringLiteral("Matricial"),
                  {
                      autoInc("Codigo"),
                      texto("Campo", 255),
                      inteiro("Topo"),
                      inteiro("Esquerdo"),
                  });
}

db::DefTabela margens()
{
    return tabela(QStringLiteral("TblMargens"), QStringLiteral("Margens"),
                  {
                      autoInc("Codigo"),
                      real("FolhaLargura"),
                      real("FolhaAltura"),
                      real("MargemSuperior"),
                      real("MargemInferior"),
                      real("MargemEsquerda"),
                      real("MargemDireita"),
                  });
}

db::DefTabela caixa()
{
    auto t = tabela(QStringLiteral("TblCaixa"), QStringLiteral("Caixa"),
                    {
                        autoInc("Codigo"),
                        texto("Descricao", 80),
                        moeda("Valor"),
                        logico("Entrada", kEntradaSaida),
                        texto("Conta", 80),
                        data("Data"),
                        real("Caixa"),
                        texto("Categoria", 50),
                        real("Fornecedor"),
                        texto("Descreve", 255),
                    });
    ordenarPor(t, indice("IdxConta", {"Conta"}, true));
    // The cash screen shows one day of one box.
    indiceDesempenho(t, QStringLiteral("PorData"), {"Data", "Caixa"});
    // ... and the box's all-time balance: the sums of its entries and exits
    // are read from this index alone, never from the table's rows.
    indiceDesempenho(t, QStringLiteral("PorCaixa"), {"Caixa", "Entrada", "Valor"});
    return t;
}

db::DefTabela caixas()
{
    return tabela(QStringLiteral("TblCaixas"), QStringLiteral("Caixas"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 30),
                  });
}

db::DefTabela plano()
{
    return tabela(QStringLiteral("TblPlano"), QStringLiteral("Plano"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 80),
                      logico("Entrada", kEntradaSaida),
                      texto("Categoria", 50),
                  });
}

db::DefTabela categoria()
{
    return tabela(QStringLiteral("TblCategoria"), QStringLiteral("Categoria"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 50),
                  });
}

db::DefTabela fornecedores()
{
    auto t = tabela(QStringLiteral("TblFornecedores"), QStringLiteral("Fornecedores"),
                    {
                        autoInc("Codigo"),
                        texto("Fornecedor", 50),
                    });
    ordenarPor(t, indice("IdxFornecedor", {"Fornecedor"}, true));
    return t;
}

db::DefTabela contas()
{
    auto t = tabela(QStringLiteral("TblContas"), QStringLiteral("Contas"),
                    {
                        autoInc("Codigo"),
                        texto("Descricao", 80),
                        logico("Tipo", kEntradaSaida),
                        moeda("Valor"),
                        data("Vencimento", kData),
                        real("Imovel"),
                        logico("Pago", kSimNao),
                        real("Caixa"),
                        texto("Categoria", 50),
                        real("Fornecedor"),
                        texto("NumDuplicata", 255),
                        texto("Descreve", 255),
                        inteiro("Loteamento"),
                    });
    ordenarPor(t, indice("IdxVencimento", {"Vencimento"}, true));
    return t;
}

} // namespace

void tabelasLotesCobrancaCaixa(QList<db::DefTabela>& l)
{
    l << loteamento() << lotes() << parcelamento() << promissoria() << fotosLotes() << medidasLotes() << reajuste()
      << boletos() << cfgBoleto() << matricial() << margens() << caixa() << caixas() << plano() << categoria()
      << fornecedores() << contas();
}

} // namespace esquema::detalhe
