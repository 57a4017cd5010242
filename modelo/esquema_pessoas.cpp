// Tables of people, properties and rentals.
#include "modelo/esquema_montagem.h"

namespace esquema::detalhe {

using namespace montagem;

namespace {

db::DefTabela clientes()
{
    auto t = tabela(QStringLiteral("TblCliente"), QStringLiteral("Clientes"),
                    {
                        texto("CPF_CNPJ", 30),
                        texto("Nome", 80),
                        texto("Endereco", 120),
                        texto("Bairro", 30),
                        texto("Cidade", 30),
                        texto("UF", 2),
                        data("DtNasc", kData),
                        texto("Email", 50),
                        real("Im_oferecido"),
                        real("Im_negociado"),
                        texto("Pessoa", 15),
                        texto("Cep", 10, kCep),
                        logico("Fiador", kSimNao),
                        logico("Locador", kSimNao),
                        logico("Locatario", kSimNao),
                        logico("Proprietário", kSimNao),
                        logico("Comprador", kSimNao),
                        texto("Nacionalidade", 30),
                        texto("Estado_civ", 15),
                        texto("Profissao", 30),
                        texto("Banco", 40),
                        texto("Ag", 10),
                        texto("CC", 20),
                        texto("Regime", 30),
                        texto("Emissor", 30),
                        real("Codigo"),
                        memo("Teladd", 5),
                        texto("Rg", 30),
                        memo("Observacao", 5),
                        texto("Conjuge", 220),
                        texto("Cpf_C", 40, kCpf),
                        texto("Rg_C", 40),
                        texto("Sinalizacao", 255),
                        moeda("ValorMinimo"),
                        moeda("ValorMaximo"),
                        moeda("ValorMinimoAluguel"),
                        moeda("ValorMaximoAluguel"),
                        memo("ObsValores", 5),
                        inteiro("Corretor"),
                        busca("CorretorNome", "Corretores", "Codigo", "Corretor", "Corretor"),
                        memo("Representantes", 5),
                        texto("BairroInteresse", 255),
                        texto("CidadeInteresse", 255),
                        texto("Celular", 255, kFone9),
                        texto("Telefone", 255, kFone9),
                        texto("Fax", 255, kFone9),
                        texto("Referencia", 255),
                    });
    ordenarPor(t, indice("IdxNome", {"Nome"}, true));
    return t;
}

db::DefTabela imoveis()
{
    auto t = tabela(QStringLiteral("TblImoveis"), QStringLiteral("Imoveis"),
                    {
                        real("Cliente"),
                        texto("Endereco", 80),
                        texto("Bairro", 30),
                        texto("Cep", 12, kCep),
                        texto("Cidade", 25),
                        texto("Uf", 2),
                        texto("Telefone", 14, kFone9),
                        texto("Celular", 14, kFone9),
                        real("Status"),
                        real("Modalidade"),
                        real("Categoria"),
                        real("Tipo"),
                        memo("Descricao", 10),
                        memo("Visita", 6),
                        real("Corretor"),
                        real("Imagem"),
                        moeda("Valor"),
                        texto("Chaves", 12),
                        real("Proprietario"),
                        data("Inicio", kData),
                        data("Fim", kData),
                        real("Vencimento"),
                        real("Porcentagem"),
                        texto("Contrato", 10),
                        real("Primeiro"),
                        real("Codigo"),
                        memo("Teladd", 5),
                        memo("CorretoresAdd", 5),
                        moeda("Iptu"),
                        moeda("Condominio"),
                        moeda("Seguro"),
                        data("Cadastro"),
                        data("Alterado"),
                        moeda("Valor_venda"),
                        texto("Promotor", 80),
                        texto("Captador", 80),
                        texto("Placa", 3),
                        texto("Dormitorios", 150),
                        texto("Salas", 150),
                        texto("Suites", 150),
                        texto("Lavabos", 150),
                        texto("Cozinhas", 150),
                        texto("Lavanderias", 150),
                        texto("DormEmp", 150),
                        texto("WcEmp", 150),
                        texto("Closet", 150),
                        texto("Despensa", 150),
                        texto("Sacada", 150),
                        memo("Metragens", 150),
                        texto("SalaoFestas", 150),
                        texto("PiscInf", 150),
                        texto("PiscAdul", 150),
                        texto("Quintal", 150),
                        texto("Playground", 150),
                        texto("AqCentral", 150),
                        texto("Interfone", 150),
                        texto("Sauna", 150),
                        texto("SlJogos", 150),
                        texto("Quadra", 150),
                        texto("Churrasqueira", 150),
                        texto("PortaoEletronico", 150),
                        texto("AnosConst", 150),
                        texto("Garagens", 150),
                        texto("GarCobertas", 150),
                        texto("Lareira", 150),
                        texto("Gas", 150),
                        texto("Jardim", 150),
                        texto("EntLateral", 150),
                        texto("Agua", 150),
                        texto("Esgoto", 150),
                        texto("Cr_Cima", 150),
                        texto("Cr_Baixo", 150),
                        texto("Cr_Esquerda", 150),
                        texto("Cr_Direita", 150),
                        texto("Cr_Centro", 150),
                        texto("Wc", 150),
                        real("PrimeiroAluguel"),
                        real("Condominio_res"),
                        real("Metragem"),
                        inteiro("Fiador"),
                        memo("Proprietarios_add", 5),
                        memo("Clientes_add", 5),
                        memo("Fiadores_add", 5),
                        texto("Referencia", 255),
                        busca("CorretorNome", "Corretores", "Codigo", "Corretor", "Corretor"),
                        moeda("Desconto"),
                        texto("AreaConstruida", 255),
                        texto("AreaTerreno", 255),
                        logico("ArquivoMorto"),
                        texto("ligacao_agua", 255),
                        texto("ligacao_luz", 255),
                        texto("registro_caixa_agua", 255),
                        texto("Garantia", 255),
                        memo("DescricaoGarantia", 3),
                        exibido(moeda("Multa_aluguel"), db::Exibicao::Numero),
                        logico("Adiantado", kSimNao),
                    });
    // The properties of one person (people screen, owner reports).
    indiceDesempenho(t, QStringLiteral("PorProprietario"), {"Proprietario"});
    indiceDesempenho(t, QStringLiteral("PorCliente"), {"Cliente"});
    return t;
}

db::DefTabela alugueis()
{
    auto t = tabela(QStringLiteral("TblAlugueis"), QStringLiteral("Alugueis"),
                    {
                        autoInc("Codigo"),
                        real("Imovel"),
                        texto("Mes", 30),
                        real("Ano"),
                        moeda("Pagar"),
                        moeda("Pago"),
                        data("Vencimento", kData),
                        data("Dt_pagamento", kData),
                        logico("Repasse"),
                        real("Cod_CDebito"),
                        data("Dt_Cadastro", kData),
                        real("Barras"),
                        moeda("Credito"),
                        moeda("Debito"),
                        moeda("Agua"),
                        moeda("Iptu"),
                        moeda("Cond"),
                        moeda("Seguro"),
                        moeda("Luz"),
                        texto("Parcela", 100),
                        texto("NossoNumero", 255),
                        texto("Descricao", 255),
                        moeda("TaxaLixo"),
                        data("DtRepasse", kData),
                        moeda("IRPJ"),
                        // The slip the rent is billed by (Boletos.Codigo): numbers
                        // repeat across bank accounts, so NossoNumero alone cannot
                        // say which slip is the rent's.
                        real("Boleto"),
                    });
    ordenarPor(t, indice("IdxVencimento", {"Vencimento"}, true));
    // The rents of one property, and a rent by its slip or its payment key.
    indiceDesempenho(t, QStringLiteral("PorBoleto"), {"Boleto"});
    indiceDesempenho(t, QStringLiteral("PorImovel"), {"Imovel", "Vencimento"});
    // The rents that point at a fee row (the commission report asks of each
    // fee of the period whether a rent points at it).
    indiceDesempenho(t, QStringLiteral("PorCDebito"), {"Cod_CDebito"});
    // The rents of a period with what the period's reports read of them
    // ("Resumo Locação", "Repasses"), in due-date order: the reports read the
    // index alone instead of a row of the table scattered per rent.
    indiceDesempenho(
        t, QStringLiteral("PorPeriodo"),
        {"Vencimento", "Imovel", "Codigo", "Pagar", "Pago", "Dt_pagamento", "Cod_CDebito", "Mes", "Ano", "Repasse"});
    indiceDesempenho(t, QStringLiteral("PorNossoNumero"), {"NossoNumero"});
    indiceDesempenho(t, QStringLiteral("PorBarras"), {"Barras"});
    // The rents with a charge still null, which the start-up clean-up sets to
    // zero: once it has run the index is empty and the clean-up reads nothing.
    indiceSeNulo(t, QStringLiteral("PorEncargoNulo"), {"Codigo"},
                 {"Iptu", "Agua", "Luz", "Cond", "Seguro", "TaxaLixo", "Debito", "Credito"});
    // The open rents by due date: the late rents of the information panel are
    // a range of it, whatever the size of the paid history.
    indiceSeNulo(t, QStringLiteral("PorAbertoVencimento"), {"Vencimento", "Imovel"}, {"Dt_pagamento"});
    return t;
}

db::DefTabela cDebitos()
{
    auto t = tabela(QStringLiteral("TblC_Debitos"), QStringLiteral("C_Debitos"),
                    {
                        autoInc("Codigo"),
                        real("Imovel"),
                        texto("Mes", 30),
                        real("Ano"),
                        texto("Descricao", 80),
                        data("Vencimento"),
                        moeda("Valor"),
                        logico("Credito", "C;D"),
                    });
    // The agency's rows of one property (its rents point at them by Cod_CDebito).
    indiceDesempenho(t, QStringLiteral("PorImovel"), {"Imovel"});
    return t;
}

// What a rent payment and a transfer to the owner wrote besides the rent row,
// so that the reversal can take back exactly that: one row per cash entry or
// receipt written, the first row of a payment also holding the rent's Credito
// and Descricao as they were and the agency's share of fine and interest added
// to the fee row (CDebito), and the row of the operation that settled the rent
// holding what the payment took.
db::DefTabela movimentosAluguel()
{
    auto t = tabela(QStringLiteral("TblMovimentosAluguel"), QStringLiteral("MovimentosAluguel"),
                    {
                        autoInc("Codigo"),
                        real("Aluguel"),
                        texto("Operacao", 20),
                        real("Lancamento"),
                        real("Recibo"),
                        real("CDebito"),
                        moeda("Comissao"),
                        logico("Anterior"),
                        moeda("Credito"),
                        texto("Descricao", 255),
                        // What the payment took, on the row of the operation
                        // that settled the rent (the counter's "Pagamento", a
                        // bank return, "Boleto Pago", the multiple payment):
                        // the rent's own part, the fine and interest, each
                        // charge and the other debits; they add up to the
                        // rent's Pago. Empty on every other row. The transfer,
                        // the landlord statement, the income-tax statement and
                        // DIMOB read it; the reversal deletes it.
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
    indiceDesempenho(t, QStringLiteral("PorAluguel"), {"Aluguel"});
    return t;
}

db::DefTabela recibo()
{
    return tabela(QStringLiteral("TblRecibo"), QStringLiteral("Recibo"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 80),
                      texto("Endereco", 80),
                      moeda("Valor"),
                      texto("Parcela", 15),
                      moeda("Multa"),
                      moeda("Total"),
                      texto("Contrato", 15),
                      real("Proprietario"),
                      texto("Recibo", 120),
                      memo("Consideracoes", 2),
                      texto("Periodo", 255),
                      texto("Descricao", 255),
                      data("Data", kData),
                      texto("Alternativo", 255),
                      // The person who paid a tenant receipt (Clientes.Codigo),
                      // written by the rent payment; null on older rows.
                      real("Pagador"),
                  });
}

db::DefTabela reciboM()
{
    return tabela(QStringLiteral("TblRecibom"), QStringLiteral("ReciboM"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 80),
                      moeda("Valor"),
                      texto("Extenso", 140),
                      memo("Descricao", 6),
                      texto("Cidade", 40),
                      data("Data", kData),
                  });
}

db::DefTabela contrato()
{
    return tabela(
        QStringLiteral("TblContrato"), QStringLiteral("Contrato"),
        {
            autoInc("Codigo"),        real("Cliente"),           real("Imovel"),        data("Data", kData),
            data("Dt_Inicio", kData), data("Dt_Termino", kData), real("Fiador"),        memo("Clausulas", 240),
            real("Duracao"),          real("Locador"),           texto("Indice", 20),   moeda("Valor"),
            memo("Garantia", 5),      texto("Tipo", 100),        real("Vendedor"),      real("Comprador"),
            real("Loteamento"),       texto("Lote", 40),         texto("Medidas", 255), texto("Pagamento", 255),
            logico("Justificado"),    texto("Quadra", 255),
        });
}

db::DefTabela modelos()
{
    return tabela(QStringLiteral("TblModelos"), QStringLiteral("Modelos"),
                  {
                      texto("Nome", 50),
                      memo("Clausulas", 240),
                      logico("Justificado"),
                  },
                  {});
}

db::DefTabela fotos()
{
    auto t = tabela(QStringLiteral("TblFotos"), QStringLiteral("Fotos"),
                    {
                        autoInc("Codigo"),
                        real("Imovel"),
                        texto("Caminho", 255),
                        texto("Descricao", 40),
                    });
    indiceDesempenho(t, QStringLiteral("PorImovel"), {"Imovel"});
    return t;
}

db::DefTabela videos()
{
    auto t = tabela(QStringLiteral("TblVideos"), QStringLiteral("Videos"),
                    {
                        autoInc("Codigo"),
                        real("Imovel"),
                        texto("Caminho", 240),
                        texto("Descricao", 80),
                    });
    indiceDesempenho(t, QStringLiteral("PorImovel"), {"Imovel"});
    return t;
}

db::DefTabela visita()
{
    auto t = tabela(QStringLiteral("TblVisita"), QStringLiteral("Visita"),
                    {
                        autoInc("Codigo"),
                        real("Imovel"),
                        real("Cliente"),
                        data("Data", kData),
                        hora("Hora", kHora),
                        logico("Visitado", kSimNao),
                        memo("Retrospecto", 4),
                    });
    indiceDesempenho(t, QStringLiteral("PorImovel"), {"Imovel"});
    return t;
}

db::DefTabela financiamento()
{
    auto t = tabela(QStringLiteral("TblFinanciamento"), QStringLiteral("financiamento"),
                    {
                        autoInc("Codigo"),
                        inteiro("Imovel"),
                        texto("Parcela", 255),
                        moeda("Valor"),
                        data("Vencimento", kData),
                        logico("Pago", kSimNao),
                        logico("Entrada", kSimNao),
                    });
    indiceDesempenho(t, QStringLiteral("PorImovel"), {"Imovel"});
    return t;
}

db::DefTabela comissao()
{
    return tabela(QStringLiteral("TblComissao"), QStringLiteral("Comissao"),
                  {
                      real("Imovel"),
                      moeda("Valor"),
                      logico("Finalizado"),
                      data("Data", kData),
                      texto("Corretor", 80),
                  },
                  {});
}

db::DefTabela corretores()
{
    return tabela(QStringLiteral("TblCorretores"), QStringLiteral("Corretores"),
                  {
                      autoInc("Codigo"),
                      texto("Corretor", 80),
                      texto("Telefone", 14, kFone9),
                      texto("Creci", 100),
                      texto("Endereco", 240),
                      texto("Email", 240),
                      texto("Cidade", 240),
                  });
}

db::DefTabela agenda()
{
    return tabela(QStringLiteral("TblAgenda"), QStringLiteral("Agenda"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 80),
                      texto("Endereco", 100),
                      texto("Bairro", 30),
                      texto("Cidade", 30),
                      texto("Uf", 2),
                      texto("Email", 80),
                      texto("Site", 100),
                      memo("Observacoes", 5),
                      texto("Telefone", 15, kFone8),
                      texto("Celular", 15, kFone9),
                      texto("Fax", 15, kFone8),
                      texto("Corretor1", 40),
                      texto("Corretor2", 40),
                      texto("Corretor3", 40),
                      texto("Corretor4", 40),
                      memo("Teladd", 5),
                  });
}

db::DefTabela condominios()
{
    auto t = tabela(QStringLiteral("TblCondominios"), QStringLiteral("Condominios"),
                    {
                        autoInc("Codigo"),
                        texto("Nome", 150),
                        texto("Endereco", 250),
                        texto("Bairro", 80),
                        texto("Cep", 15, kCep),
                        texto("Cidade", 80),
                        texto("Uf", 2),
                        moeda("Iptu"),
                        moeda("Condominio"),
                        texto("Telefone", 20, kFone9),
                        texto("SalãoFestas", 150),
                        texto("PiscInfantil", 150),
                        texto("PiscAdulto", 150),
                        texto("Playground", 150),
                        texto("AqCentral", 150),
                        texto("Interfone", 150),
                        texto("Sauna", 150),
                        texto("SalaoJogos", 150),
                        texto("Quadra", 150),
                        texto("Churrasqueira", 150),
                        texto("PortaoEletronico", 150),
                        texto("Garagam", 150),
                        texto("GarCoberta", 150),
                        texto("Jardim", 150),
                        texto("Água", 150),
                        texto("Esgoto", 150),
                        texto("Gas", 150),
                        texto("Construcao", 150),
                        memo("Descricao", 50),
                    });
    ordenarPor(t, indice("IdxNome", {"Nome"}, true));
    return t;
}

// The four small lists of the settings: code and one name.
db::DefTabela lista(const char* objeto, const char* nome, const char* coluna)
{
    return tabela(QString::fromUtf8(objeto), QString::fromUtf8(nome),
                  {
                      autoInc("Codigo"),
                      texto(QString::fromUtf8(coluna), 30),
                  });
}

} // namespace

void tabelasPessoasImoveis(QList<db::DefTabela>& l)
{
    l << clientes() << imoveis() << alugueis() << cDebitos() << movimentosAluguel() << recibo() << reciboM()
      << contrato() << modelos() << fotos() << videos() << visita() << financiamento() << comissao() << corretores()
      << agenda() << condominios() << lista("TblTipo", "Tipo", "Tipo")
      << lista("TblClassificacao", "Classificacao", "Tipo") << lista("TblModalidade", "Modalidade", "Modalidade")
      << lista("TblStatus", "Status", "Status");
}

} // namespace esquema::detalhe
