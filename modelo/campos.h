// Name constants of every table's columns, as the schema registry declares them:
// campos::Alugueis::Vencimento is "Vencimento", campos::Alugueis::TABELA is "Alugueis".
// Code names a column through these, so a misspelt column is a compile error.
// Written by scripts/gerar-campos from the registry itself (do not edit by hand);
// test_core checks every constant against the registry and every column of the
// registry against campos::detalhe::todos.
#pragma once

namespace campos {

// TblAgenda
namespace Agenda {
inline constexpr char TABELA[] = "Agenda";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Bairro[] = "Bairro";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char Uf[] = "Uf";
inline constexpr char Email[] = "Email";
inline constexpr char Site[] = "Site";
inline constexpr char Observacoes[] = "Observacoes";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char Celular[] = "Celular";
inline constexpr char Fax[] = "Fax";
inline constexpr char Corretor1[] = "Corretor1";
inline constexpr char Corretor2[] = "Corretor2";
inline constexpr char Corretor3[] = "Corretor3";
inline constexpr char Corretor4[] = "Corretor4";
inline constexpr char Teladd[] = "Teladd";
} // namespace Agenda

// TblAjuda
namespace Ajuda {
inline constexpr char TABELA[] = "Ajuda";
inline constexpr char Modulo[] = "Modulo";
inline constexpr char Funcao[] = "Funcao";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Codigo[] = "Codigo";
} // namespace Ajuda

// TblAlugueis
namespace Alugueis {
inline constexpr char TABELA[] = "Alugueis";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Mes[] = "Mes";
inline constexpr char Ano[] = "Ano";
inline constexpr char Pagar[] = "Pagar";
inline constexpr char Pago[] = "Pago";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Dt_pagamento[] = "Dt_pagamento";
inline constexpr char Repasse[] = "Repasse";
inline constexpr char Cod_CDebito[] = "Cod_CDebito";
inline constexpr char Dt_Cadastro[] = "Dt_Cadastro";
inline constexpr char Barras[] = "Barras";
inline constexpr char Credito[] = "Credito";
inline constexpr char Debito[] = "Debito";
inline constexpr char Agua[] = "Agua";
inline constexpr char Iptu[] = "Iptu";
inline constexpr char Cond[] = "Cond";
inline constexpr char Seguro[] = "Seguro";
inline constexpr char Luz[] = "Luz";
inline constexpr char Parcela[] = "Parcela";
inline constexpr char NossoNumero[] = "NossoNumero";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char TaxaLixo[] = "TaxaLixo";
inline constexpr char DtRepasse[] = "DtRepasse";
inline constexpr char IRPJ[] = "IRPJ";
inline constexpr char Boleto[] = "Boleto";
} // namespace Alugueis

// TblAtualiza
namespace Atualiza {
inline constexpr char TABELA[] = "Atualiza";
inline constexpr char Data[] = "Data";
} // namespace Atualiza

// TblBackup
namespace backup {
inline constexpr char TABELA[] = "backup";
inline constexpr char Backup_user[] = "Backup_user";
inline constexpr char Backup_senha[] = "Backup_senha";
inline constexpr char Backup_local[] = "Backup_local";
inline constexpr char Backup_horario[] = "Backup_horario";
inline constexpr char Backup_diretorio[] = "Backup_diretorio";
inline constexpr char Backup_agendado[] = "Backup_agendado";
inline constexpr char Backup_ultimo[] = "Backup_ultimo";
inline constexpr char Backup_ftp_aberto[] = "Backup_ftp_aberto";
inline constexpr char Backup_servidor[] = "Backup_servidor";
} // namespace backup

// TblBoletos
namespace Boletos {
inline constexpr char TABELA[] = "Boletos";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Sacado[] = "Sacado";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Data[] = "Data";
inline constexpr char Documento[] = "Documento";
inline constexpr char Valor[] = "Valor";
inline constexpr char Instrucoes[] = "Instrucoes";
inline constexpr char Pago[] = "Pago";
inline constexpr char Nossonumero[] = "Nossonumero";
inline constexpr char Banco[] = "Banco";
inline constexpr char ValorAluguel[] = "ValorAluguel";
inline constexpr char MultaJuros[] = "MultaJuros";
inline constexpr char Iptu[] = "Iptu";
inline constexpr char TaxaLixo[] = "TaxaLixo";
inline constexpr char Cond[] = "Cond";
inline constexpr char Seguro[] = "Seguro";
inline constexpr char Agua[] = "Agua";
inline constexpr char Luz[] = "Luz";
inline constexpr char Debito[] = "Debito";
} // namespace Boletos

// TblC_Debitos
namespace C_Debitos {
inline constexpr char TABELA[] = "C_Debitos";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Mes[] = "Mes";
inline constexpr char Ano[] = "Ano";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Valor[] = "Valor";
inline constexpr char Credito[] = "Credito";
} // namespace C_Debitos

// TblCaixa
namespace Caixa {
inline constexpr char TABELA[] = "Caixa";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Valor[] = "Valor";
inline constexpr char Entrada[] = "Entrada";
inline constexpr char Conta[] = "Conta";
inline constexpr char Data[] = "Data";
inline constexpr char Caixa[] = "Caixa";
inline constexpr char Categoria[] = "Categoria";
inline constexpr char Fornecedor[] = "Fornecedor";
inline constexpr char Descreve[] = "Descreve";
} // namespace Caixa

// TblCaixas
namespace Caixas {
inline constexpr char TABELA[] = "Caixas";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
} // namespace Caixas

// TblCategoria
namespace Categoria {
inline constexpr char TABELA[] = "Categoria";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
} // namespace Categoria

// TblCfgBoletos
namespace Cfgboleto {
inline constexpr char TABELA[] = "Cfgboleto";
inline constexpr char Carteira[] = "Carteira";
inline constexpr char Instrucoes[] = "Instrucoes";
inline constexpr char LocalPagamento[] = "LocalPagamento";
inline constexpr char NumeroDocumento[] = "NumeroDocumento";
inline constexpr char CodigoCedente[] = "CodigoCedente";
inline constexpr char DigitoCedente[] = "DigitoCedente";
inline constexpr char Inscricao[] = "Inscricao";
inline constexpr char BancoNome[] = "BancoNome";
inline constexpr char BancoNumero[] = "BancoNumero";
inline constexpr char NossoNumero[] = "NossoNumero";
inline constexpr char Layout[] = "Layout";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Agencia[] = "Agencia";
inline constexpr char CodigoAgencia[] = "CodigoAgencia";
inline constexpr char Conta[] = "Conta";
inline constexpr char CodigoConta[] = "CodigoConta";
inline constexpr char NomeCedente[] = "NomeCedente";
inline constexpr char CnpjCpf[] = "CnpjCpf";
inline constexpr char Convenio[] = "Convenio";
inline constexpr char Local[] = "Local";
inline constexpr char Especie[] = "Especie";
} // namespace Cfgboleto

// TblCfgEmail
namespace CfgEmail {
inline constexpr char TABELA[] = "CfgEmail";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Smtp[] = "Smtp";
inline constexpr char Porta[] = "Porta";
inline constexpr char Usuario[] = "Usuario";
inline constexpr char Senha[] = "Senha";
inline constexpr char Mensagem[] = "Mensagem";
inline constexpr char PermitirSemCriptografia[] = "PermitirSemCriptografia";
} // namespace CfgEmail

// TblClassificacao
namespace Classificacao {
inline constexpr char TABELA[] = "Classificacao";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Tipo[] = "Tipo";
} // namespace Classificacao

// TblCliente
namespace Clientes {
inline constexpr char TABELA[] = "Clientes";
inline constexpr char CPF_CNPJ[] = "CPF_CNPJ";
inline constexpr char Nome[] = "Nome";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Bairro[] = "Bairro";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char UF[] = "UF";
inline constexpr char DtNasc[] = "DtNasc";
inline constexpr char Email[] = "Email";
inline constexpr char Im_oferecido[] = "Im_oferecido";
inline constexpr char Im_negociado[] = "Im_negociado";
inline constexpr char Pessoa[] = "Pessoa";
inline constexpr char Cep[] = "Cep";
inline constexpr char Fiador[] = "Fiador";
inline constexpr char Locador[] = "Locador";
inline constexpr char Locatario[] = "Locatario";
inline constexpr char Proprietario[] = "Proprietário";
inline constexpr char Comprador[] = "Comprador";
inline constexpr char Nacionalidade[] = "Nacionalidade";
inline constexpr char Estado_civ[] = "Estado_civ";
inline constexpr char Profissao[] = "Profissao";
inline constexpr char Banco[] = "Banco";
inline constexpr char Ag[] = "Ag";
inline constexpr char CC[] = "CC";
inline constexpr char Regime[] = "Regime";
inline constexpr char Emissor[] = "Emissor";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Teladd[] = "Teladd";
inline constexpr char Rg[] = "Rg";
inline constexpr char Observacao[] = "Observacao";
inline constexpr char Conjuge[] = "Conjuge";
inline constexpr char Cpf_C[] = "Cpf_C";
inline constexpr char Rg_C[] = "Rg_C";
inline constexpr char Sinalizacao[] = "Sinalizacao";
inline constexpr char ValorMinimo[] = "ValorMinimo";
inline constexpr char ValorMaximo[] = "ValorMaximo";
inline constexpr char ValorMinimoAluguel[] = "ValorMinimoAluguel";
inline constexpr char ValorMaximoAluguel[] = "ValorMaximoAluguel";
inline constexpr char ObsValores[] = "ObsValores";
inline constexpr char Corretor[] = "Corretor";
inline constexpr char CorretorNome[] = "CorretorNome";
inline constexpr char Representantes[] = "Representantes";
inline constexpr char BairroInteresse[] = "BairroInteresse";
inline constexpr char CidadeInteresse[] = "CidadeInteresse";
inline constexpr char Celular[] = "Celular";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char Fax[] = "Fax";
inline constexpr char Referencia[] = "Referencia";
} // namespace Clientes

// TblComissao
namespace Comissao {
inline constexpr char TABELA[] = "Comissao";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Valor[] = "Valor";
inline constexpr char Finalizado[] = "Finalizado";
inline constexpr char Data[] = "Data";
inline constexpr char Corretor[] = "Corretor";
} // namespace Comissao

// TblCondominios
namespace Condominios {
inline constexpr char TABELA[] = "Condominios";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Bairro[] = "Bairro";
inline constexpr char Cep[] = "Cep";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char Uf[] = "Uf";
inline constexpr char Iptu[] = "Iptu";
inline constexpr char Condominio[] = "Condominio";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char SalaoFestas[] = "SalãoFestas";
inline constexpr char PiscInfantil[] = "PiscInfantil";
inline constexpr char PiscAdulto[] = "PiscAdulto";
inline constexpr char Playground[] = "Playground";
inline constexpr char AqCentral[] = "AqCentral";
inline constexpr char Interfone[] = "Interfone";
inline constexpr char Sauna[] = "Sauna";
inline constexpr char SalaoJogos[] = "SalaoJogos";
inline constexpr char Quadra[] = "Quadra";
inline constexpr char Churrasqueira[] = "Churrasqueira";
inline constexpr char PortaoEletronico[] = "PortaoEletronico";
inline constexpr char Garagam[] = "Garagam";
inline constexpr char GarCoberta[] = "GarCoberta";
inline constexpr char Jardim[] = "Jardim";
inline constexpr char Agua[] = "Água";
inline constexpr char Esgoto[] = "Esgoto";
inline constexpr char Gas[] = "Gas";
inline constexpr char Construcao[] = "Construcao";
inline constexpr char Descricao[] = "Descricao";
} // namespace Condominios

// TblConfiguracoes
namespace Configuracoes {
inline constexpr char TABELA[] = "Configuracoes";
inline constexpr char Atendimento[] = "Atendimento";
inline constexpr char B_CodigoCedente[] = "B_CodigoCedente";
inline constexpr char B_CodigoAgencia[] = "B_CodigoAgencia";
inline constexpr char B_DigitoAgencia[] = "B_DigitoAgencia";
inline constexpr char B_NumeroConta[] = "B_NumeroConta";
inline constexpr char B_DigitoConta[] = "B_DigitoConta";
inline constexpr char B_NomeCliente[] = "B_NomeCliente";
inline constexpr char B_DigitoCodigoCedente[] = "B_DigitoCodigoCedente";
inline constexpr char B_CNPJ[] = "B_CNPJ";
inline constexpr char B_Convenio[] = "B_Convenio";
inline constexpr char B_Instrucoes[] = "B_Instrucoes";
inline constexpr char B_NossoNumero[] = "B_NossoNumero";
inline constexpr char B_Carteira[] = "B_Carteira";
inline constexpr char Juros[] = "Juros";
inline constexpr char Multa[] = "Multa";
inline constexpr char Multa_dias[] = "Multa_dias";
inline constexpr char Instrucoes[] = "Instrucoes";
inline constexpr char Multa_diaria[] = "Multa_diaria";
inline constexpr char Fonte[] = "Fonte";
inline constexpr char Fonte_tam[] = "Fonte_tam";
inline constexpr char Diaria_maximo[] = "Diaria_maximo";
inline constexpr char Diraroduzu[] = "Diraroduzu";
inline constexpr char Atualizacao[] = "Atualizacao";
inline constexpr char Backup_user[] = "Backup_user";
inline constexpr char Backup_senha[] = "Backup_senha";
inline constexpr char Backup_local[] = "Backup_local";
inline constexpr char Backup_horario[] = "Backup_horario";
inline constexpr char Backup_diretorio[] = "Backup_diretorio";
inline constexpr char AluguelAdiantado[] = "AluguelAdiantado";
inline constexpr char InstrucoesCarta[] = "InstrucoesCarta";
} // namespace Configuracoes

// TblContas
namespace Contas {
inline constexpr char TABELA[] = "Contas";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Tipo[] = "Tipo";
inline constexpr char Valor[] = "Valor";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Pago[] = "Pago";
inline constexpr char Caixa[] = "Caixa";
inline constexpr char Categoria[] = "Categoria";
inline constexpr char Fornecedor[] = "Fornecedor";
inline constexpr char NumDuplicata[] = "NumDuplicata";
inline constexpr char Descreve[] = "Descreve";
inline constexpr char Loteamento[] = "Loteamento";
} // namespace Contas

// TblContrato
namespace Contrato {
inline constexpr char TABELA[] = "Contrato";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Cliente[] = "Cliente";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Data[] = "Data";
inline constexpr char Dt_Inicio[] = "Dt_Inicio";
inline constexpr char Dt_Termino[] = "Dt_Termino";
inline constexpr char Fiador[] = "Fiador";
inline constexpr char Clausulas[] = "Clausulas";
inline constexpr char Duracao[] = "Duracao";
inline constexpr char Locador[] = "Locador";
inline constexpr char Indice[] = "Indice";
inline constexpr char Valor[] = "Valor";
inline constexpr char Garantia[] = "Garantia";
inline constexpr char Tipo[] = "Tipo";
inline constexpr char Vendedor[] = "Vendedor";
inline constexpr char Comprador[] = "Comprador";
inline constexpr char Loteamento[] = "Loteamento";
inline constexpr char Lote[] = "Lote";
inline constexpr char Medidas[] = "Medidas";
inline constexpr char Pagamento[] = "Pagamento";
inline constexpr char Justificado[] = "Justificado";
inline constexpr char Quadra[] = "Quadra";
} // namespace Contrato

// TblCorretores
namespace Corretores {
inline constexpr char TABELA[] = "Corretores";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Corretor[] = "Corretor";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char Creci[] = "Creci";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Email[] = "Email";
inline constexpr char Cidade[] = "Cidade";
} // namespace Corretores

// TblDados
namespace Dados {
inline constexpr char TABELA[] = "Dados";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Bairro[] = "Bairro";
inline constexpr char Cep[] = "Cep";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char UF[] = "UF";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char Fax[] = "Fax";
inline constexpr char Site[] = "Site";
inline constexpr char Email[] = "Email";
inline constexpr char Cnpj[] = "Cnpj";
inline constexpr char Ie[] = "Ie";
inline constexpr char Logotipo[] = "Logotipo";
inline constexpr char Creci[] = "Creci";
inline constexpr char Representante[] = "Representante";
inline constexpr char Nacionalidade[] = "Nacionalidade";
inline constexpr char Profissao[] = "Profissao";
} // namespace Dados

// TblFinanciamento
namespace financiamento {
inline constexpr char TABELA[] = "financiamento";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Parcela[] = "Parcela";
inline constexpr char Valor[] = "Valor";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Pago[] = "Pago";
inline constexpr char Entrada[] = "Entrada";
} // namespace financiamento

// TblFornecedores
namespace Fornecedores {
inline constexpr char TABELA[] = "Fornecedores";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Fornecedor[] = "Fornecedor";
} // namespace Fornecedores

// TblFotos
namespace Fotos {
inline constexpr char TABELA[] = "Fotos";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Caminho[] = "Caminho";
inline constexpr char Descricao[] = "Descricao";
} // namespace Fotos

// TblFotosLotes
namespace Fotoslotes {
inline constexpr char TABELA[] = "Fotoslotes";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Lote[] = "Lote";
inline constexpr char Caminho[] = "Caminho";
inline constexpr char Descricao[] = "Descricao";
} // namespace Fotoslotes

// TblImoveis
namespace Imoveis {
inline constexpr char TABELA[] = "Imoveis";
inline constexpr char Cliente[] = "Cliente";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Bairro[] = "Bairro";
inline constexpr char Cep[] = "Cep";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char Uf[] = "Uf";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char Celular[] = "Celular";
inline constexpr char Status[] = "Status";
inline constexpr char Modalidade[] = "Modalidade";
inline constexpr char Categoria[] = "Categoria";
inline constexpr char Tipo[] = "Tipo";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Visita[] = "Visita";
inline constexpr char Corretor[] = "Corretor";
inline constexpr char Imagem[] = "Imagem";
inline constexpr char Valor[] = "Valor";
inline constexpr char Chaves[] = "Chaves";
inline constexpr char Proprietario[] = "Proprietario";
inline constexpr char Inicio[] = "Inicio";
inline constexpr char Fim[] = "Fim";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Porcentagem[] = "Porcentagem";
inline constexpr char Contrato[] = "Contrato";
inline constexpr char Primeiro[] = "Primeiro";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Teladd[] = "Teladd";
inline constexpr char CorretoresAdd[] = "CorretoresAdd";
inline constexpr char Iptu[] = "Iptu";
inline constexpr char Condominio[] = "Condominio";
inline constexpr char Seguro[] = "Seguro";
inline constexpr char Cadastro[] = "Cadastro";
inline constexpr char Alterado[] = "Alterado";
inline constexpr char Valor_venda[] = "Valor_venda";
inline constexpr char Promotor[] = "Promotor";
inline constexpr char Captador[] = "Captador";
inline constexpr char Placa[] = "Placa";
inline constexpr char Dormitorios[] = "Dormitorios";
inline constexpr char Salas[] = "Salas";
inline constexpr char Suites[] = "Suites";
inline constexpr char Lavabos[] = "Lavabos";
inline constexpr char Cozinhas[] = "Cozinhas";
inline constexpr char Lavanderias[] = "Lavanderias";
inline constexpr char DormEmp[] = "DormEmp";
inline constexpr char WcEmp[] = "WcEmp";
inline constexpr char Closet[] = "Closet";
inline constexpr char Despensa[] = "Despensa";
inline constexpr char Sacada[] = "Sacada";
inline constexpr char Metragens[] = "Metragens";
inline constexpr char SalaoFestas[] = "SalaoFestas";
inline constexpr char PiscInf[] = "PiscInf";
inline constexpr char PiscAdul[] = "PiscAdul";
inline constexpr char Quintal[] = "Quintal";
inline constexpr char Playground[] = "Playground";
inline constexpr char AqCentral[] = "AqCentral";
inline constexpr char Interfone[] = "Interfone";
inline constexpr char Sauna[] = "Sauna";
inline constexpr char SlJogos[] = "SlJogos";
inline constexpr char Quadra[] = "Quadra";
inline constexpr char Churrasqueira[] = "Churrasqueira";
inline constexpr char PortaoEletronico[] = "PortaoEletronico";
inline constexpr char AnosConst[] = "AnosConst";
inline constexpr char Garagens[] = "Garagens";
inline constexpr char GarCobertas[] = "GarCobertas";
inline constexpr char Lareira[] = "Lareira";
inline constexpr char Gas[] = "Gas";
inline constexpr char Jardim[] = "Jardim";
inline constexpr char EntLateral[] = "EntLateral";
inline constexpr char Agua[] = "Agua";
inline constexpr char Esgoto[] = "Esgoto";
inline constexpr char Cr_Cima[] = "Cr_Cima";
inline constexpr char Cr_Baixo[] = "Cr_Baixo";
inline constexpr char Cr_Esquerda[] = "Cr_Esquerda";
inline constexpr char Cr_Direita[] = "Cr_Direita";
inline constexpr char Cr_Centro[] = "Cr_Centro";
inline constexpr char Wc[] = "Wc";
inline constexpr char PrimeiroAluguel[] = "PrimeiroAluguel";
inline constexpr char Condominio_res[] = "Condominio_res";
inline constexpr char Metragem[] = "Metragem";
inline constexpr char Fiador[] = "Fiador";
inline constexpr char Proprietarios_add[] = "Proprietarios_add";
inline constexpr char Clientes_add[] = "Clientes_add";
inline constexpr char Fiadores_add[] = "Fiadores_add";
inline constexpr char Referencia[] = "Referencia";
inline constexpr char CorretorNome[] = "CorretorNome";
inline constexpr char Desconto[] = "Desconto";
inline constexpr char AreaConstruida[] = "AreaConstruida";
inline constexpr char AreaTerreno[] = "AreaTerreno";
inline constexpr char ArquivoMorto[] = "ArquivoMorto";
inline constexpr char ligacao_agua[] = "ligacao_agua";
inline constexpr char ligacao_luz[] = "ligacao_luz";
inline constexpr char registro_caixa_agua[] = "registro_caixa_agua";
inline constexpr char Garantia[] = "Garantia";
inline constexpr char DescricaoGarantia[] = "DescricaoGarantia";
inline constexpr char Multa_aluguel[] = "Multa_aluguel";
inline constexpr char Adiantado[] = "Adiantado";
} // namespace Imoveis

// TblLog
namespace log {
inline constexpr char TABELA[] = "log";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Usuario[] = "Usuario";
inline constexpr char Data[] = "Data";
inline constexpr char Hora[] = "Hora";
inline constexpr char Tabela[] = "Tabela";
inline constexpr char Operacao[] = "Operacao";
inline constexpr char Referencia[] = "Referencia";
inline constexpr char Campo1[] = "Campo1";
inline constexpr char Campo2[] = "Campo2";
} // namespace log

// TblLoteamento
namespace Loteamento {
inline constexpr char TABELA[] = "Loteamento";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Loteamento[] = "Loteamento";
inline constexpr char Bairro[] = "Bairro";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char Estado[] = "Estado";
inline constexpr char Quadras[] = "Quadras";
inline constexpr char Lotes[] = "Lotes";
inline constexpr char LotesxQuadras[] = "LotesxQuadras";
inline constexpr char Proprietarios_add[] = "Proprietarios_add";
} // namespace Loteamento

// TblLotes
namespace Lotes_ {
inline constexpr char TABELA[] = "Lotes_";
inline constexpr char Loteamento[] = "Loteamento";
inline constexpr char Quadra[] = "Quadra";
inline constexpr char Lote[] = "Lote";
inline constexpr char Cliente[] = "Cliente";
inline constexpr char Telefone[] = "Telefone";
inline constexpr char Frente[] = "Frente";
inline constexpr char Fundo[] = "Fundo";
inline constexpr char Valor[] = "Valor";
inline constexpr char Status[] = "Status";
inline constexpr char Corretor[] = "Corretor";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Area[] = "Area";
inline constexpr char Inicio[] = "Inicio";
inline constexpr char Termino[] = "Termino";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Entrada[] = "Entrada";
inline constexpr char Quitacao[] = "Quitacao";
inline constexpr char Percentual[] = "Percentual";
inline constexpr char Clientes_add[] = "Clientes_add";
inline constexpr char LoteamentoNome[] = "LoteamentoNome";
inline constexpr char StatusNome[] = "StatusNome";
inline constexpr char Proprietarios_add[] = "Proprietarios_add";
inline constexpr char Cep[] = "Cep";
inline constexpr char HistoricoClientes[] = "HistoricoClientes";
inline constexpr char Valorm2[] = "Valorm2";
inline constexpr char Lote_conjugado[] = "Lote_conjugado";
} // namespace Lotes_

// TblMargens
namespace Margens {
inline constexpr char TABELA[] = "Margens";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char FolhaLargura[] = "FolhaLargura";
inline constexpr char FolhaAltura[] = "FolhaAltura";
inline constexpr char MargemSuperior[] = "MargemSuperior";
inline constexpr char MargemInferior[] = "MargemInferior";
inline constexpr char MargemEsquerda[] = "MargemEsquerda";
inline constexpr char MargemDireita[] = "MargemDireita";
} // namespace Margens

// TblMatricial
namespace Matricial {
inline constexpr char TABELA[] = "Matricial";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Campo[] = "Campo";
inline constexpr char Topo[] = "Topo";
inline constexpr char Esquerdo[] = "Esquerdo";
} // namespace Matricial

// TblMedidasLotes
namespace medidas_lotes {
inline constexpr char TABELA[] = "medidas_lotes";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Lote[] = "Lote";
inline constexpr char Medida[] = "Medida";
inline constexpr char Descricao[] = "Descricao";
} // namespace medidas_lotes

// TblModalidade
namespace Modalidade {
inline constexpr char TABELA[] = "Modalidade";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Modalidade[] = "Modalidade";
} // namespace Modalidade

// TblModelos
namespace Modelos {
inline constexpr char TABELA[] = "Modelos";
inline constexpr char Nome[] = "Nome";
inline constexpr char Clausulas[] = "Clausulas";
inline constexpr char Justificado[] = "Justificado";
} // namespace Modelos

// TblMovimentosAluguel
namespace MovimentosAluguel {
inline constexpr char TABELA[] = "MovimentosAluguel";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Aluguel[] = "Aluguel";
inline constexpr char Operacao[] = "Operacao";
inline constexpr char Lancamento[] = "Lancamento";
inline constexpr char Recibo[] = "Recibo";
inline constexpr char CDebito[] = "CDebito";
inline constexpr char Comissao[] = "Comissao";
inline constexpr char Anterior[] = "Anterior";
inline constexpr char Credito[] = "Credito";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char ValorAluguel[] = "ValorAluguel";
inline constexpr char MultaJuros[] = "MultaJuros";
inline constexpr char Iptu[] = "Iptu";
inline constexpr char TaxaLixo[] = "TaxaLixo";
inline constexpr char Cond[] = "Cond";
inline constexpr char Seguro[] = "Seguro";
inline constexpr char Agua[] = "Agua";
inline constexpr char Luz[] = "Luz";
inline constexpr char Debito[] = "Debito";
} // namespace MovimentosAluguel

// TblMunicipios
namespace municipios {
inline constexpr char TABELA[] = "municipios";
inline constexpr char Municipio[] = "Municipio";
inline constexpr char Cod_municipio[] = "Cod_municipio";
inline constexpr char Uf[] = "Uf";
} // namespace municipios

// TblMunicipiosIbge
namespace Municipios_ibge {
inline constexpr char TABELA[] = "Municipios_ibge";
inline constexpr char Municipio[] = "Municipio";
inline constexpr char CodMun[] = "CodMun";
} // namespace Municipios_ibge

// TblRede
namespace net {
inline constexpr char TABELA[] = "net";
inline constexpr char Rede[] = "Rede";
inline constexpr char Data[] = "Data";
} // namespace net

// TblAcesso
namespace Nivel {
inline constexpr char TABELA[] = "Nivel";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Modulo[] = "Modulo";
inline constexpr char Nivel[] = "Nivel";
} // namespace Nivel

// TblParcelamento
namespace Parcelamento {
inline constexpr char TABELA[] = "Parcelamento";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Lote[] = "Lote";
inline constexpr char Mes[] = "Mes";
inline constexpr char Ano[] = "Ano";
inline constexpr char Pagar[] = "Pagar";
inline constexpr char Pago[] = "Pago";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Dt_pagamento[] = "Dt_pagamento";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Dt_Cadastro[] = "Dt_Cadastro";
inline constexpr char Barras[] = "Barras";
inline constexpr char Loteamento[] = "Loteamento";
inline constexpr char Quadra[] = "Quadra";
inline constexpr char Parcela[] = "Parcela";
inline constexpr char NossoNumero[] = "NossoNumero";
inline constexpr char LoteamentoNome[] = "LoteamentoNome";
inline constexpr char Boleto[] = "Boleto";
} // namespace Parcelamento

// TblPlano
namespace Plano {
inline constexpr char TABELA[] = "Plano";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Entrada[] = "Entrada";
inline constexpr char Categoria[] = "Categoria";
} // namespace Plano

// TblPromissoria
namespace Promissoria {
inline constexpr char TABELA[] = "Promissoria";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Vencimento[] = "Vencimento";
inline constexpr char Valor[] = "Valor";
inline constexpr char DataExtenso[] = "DataExtenso";
inline constexpr char ValorExtenso[] = "ValorExtenso";
inline constexpr char Emitente[] = "Emitente";
inline constexpr char Cpf[] = "Cpf";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Data[] = "Data";
inline constexpr char Numero[] = "Numero";
inline constexpr char Rg[] = "Rg";
inline constexpr char Pago[] = "Pago";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Reajuste[] = "Reajuste";
inline constexpr char Favorecido[] = "Favorecido";
inline constexpr char QuemFavorecido[] = "QuemFavorecido";
inline constexpr char Bairro[] = "Bairro";
} // namespace Promissoria

// TblReajuste
namespace Reajuste {
inline constexpr char TABELA[] = "Reajuste";
inline constexpr char Loteamento[] = "Loteamento";
inline constexpr char Lote[] = "Lote";
inline constexpr char Data[] = "Data";
inline constexpr char Reajuste[] = "Reajuste";
inline constexpr char Quadra[] = "Quadra";
} // namespace Reajuste

// TblRecibo
namespace Recibo {
inline constexpr char TABELA[] = "Recibo";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Endereco[] = "Endereco";
inline constexpr char Valor[] = "Valor";
inline constexpr char Parcela[] = "Parcela";
inline constexpr char Multa[] = "Multa";
inline constexpr char Total[] = "Total";
inline constexpr char Contrato[] = "Contrato";
inline constexpr char Proprietario[] = "Proprietario";
inline constexpr char Recibo[] = "Recibo";
inline constexpr char Consideracoes[] = "Consideracoes";
inline constexpr char Periodo[] = "Periodo";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Data[] = "Data";
inline constexpr char Alternativo[] = "Alternativo";
inline constexpr char Pagador[] = "Pagador";
} // namespace Recibo

// TblRecibom
namespace ReciboM {
inline constexpr char TABELA[] = "ReciboM";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Valor[] = "Valor";
inline constexpr char Extenso[] = "Extenso";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Cidade[] = "Cidade";
inline constexpr char Data[] = "Data";
} // namespace ReciboM

// TblRelatorios
namespace Relatorios {
inline constexpr char TABELA[] = "Relatorios";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Nome[] = "Nome";
inline constexpr char Sql[] = "Sql";
inline constexpr char Condicao1[] = "Condicao1";
inline constexpr char Condicao2[] = "Condicao2";
inline constexpr char Condicao3[] = "Condicao3";
inline constexpr char Condicao4[] = "Condicao4";
inline constexpr char Ordenacao[] = "Ordenacao";
} // namespace Relatorios

// TblSeguranca
namespace Security {
inline constexpr char TABELA[] = "Security";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Senha[] = "Senha";
inline constexpr char Nivel[] = "Nivel";
inline constexpr char Leitura[] = "Leitura";
inline constexpr char Usuario[] = "Usuario";
inline constexpr char Impressao[] = "Impressao";
inline constexpr char Exclusivo[] = "Exclusivo";
} // namespace Security

// TblStatus
namespace Status {
inline constexpr char TABELA[] = "Status";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Status[] = "Status";
} // namespace Status

// TblTipo
namespace Tipo {
inline constexpr char TABELA[] = "Tipo";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Tipo[] = "Tipo";
} // namespace Tipo

// TblVideos
namespace Videos {
inline constexpr char TABELA[] = "Videos";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Caminho[] = "Caminho";
inline constexpr char Descricao[] = "Descricao";
} // namespace Videos

// TblVisita
namespace Visita {
inline constexpr char TABELA[] = "Visita";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Cliente[] = "Cliente";
inline constexpr char Data[] = "Data";
inline constexpr char Hora[] = "Hora";
inline constexpr char Visitado[] = "Visitado";
inline constexpr char Retrospecto[] = "Retrospecto";
} // namespace Visita

namespace detalhe {
struct Coluna {
    const char* tabela;
    const char* coluna;
};
// Every column above, for the test that checks them against the registry.
inline constexpr Coluna todos[] = {
    {Agenda::TABELA, Agenda::Codigo},
    {Agenda::TABELA, Agenda::Nome},
    {Agenda::TABELA, Agenda::Endereco},
    {Agenda::TABELA, Agenda::Bairro},
    {Agenda::TABELA, Agenda::Cidade},
    {Agenda::TABELA, Agenda::Uf},
    {Agenda::TABELA, Agenda::Email},
    {Agenda::TABELA, Agenda::Site},
    {Agenda::TABELA, Agenda::Observacoes},
    {Agenda::TABELA, Agenda::Telefone},
    {Agenda::TABELA, Agenda::Celular},
    {Agenda::TABELA, Agenda::Fax},
    {Agenda::TABELA, Agenda::Corretor1},
    {Agenda::TABELA, Agenda::Corretor2},
    {Agenda::TABELA, Agenda::Corretor3},
    {Agenda::TABELA, Agenda::Corretor4},
    {Agenda::TABELA, Agenda::Teladd},
    {Ajuda::TABELA, Ajuda::Modulo},
    {Ajuda::TABELA, Ajuda::Funcao},
    {Ajuda::TABELA, Ajuda::Descricao},
    {Ajuda::TABELA, Ajuda::Codigo},
    {Alugueis::TABELA, Alugueis::Codigo},
    {Alugueis::TABELA, Alugueis::Imovel},
    {Alugueis::TABELA, Alugueis::Mes},
    {Alugueis::TABELA, Alugueis::Ano},
    {Alugueis::TABELA, Alugueis::Pagar},
    {Alugueis::TABELA, Alugueis::Pago},
    {Alugueis::TABELA, Alugueis::Vencimento},
    {Alugueis::TABELA, Alugueis::Dt_pagamento},
    {Alugueis::TABELA, Alugueis::Repasse},
    {Alugueis::TABELA, Alugueis::Cod_CDebito},
    {Alugueis::TABELA, Alugueis::Dt_Cadastro},
    {Alugueis::TABELA, Alugueis::Barras},
    {Alugueis::TABELA, Alugueis::Credito},
    {Alugueis::TABELA, Alugueis::Debito},
    {Alugueis::TABELA, Alugueis::Agua},
    {Alugueis::TABELA, Alugueis::Iptu},
    {Alugueis::TABELA, Alugueis::Cond},
    {Alugueis::TABELA, Alugueis::Seguro},
    {Alugueis::TABELA, Alugueis::Luz},
    {Alugueis::TABELA, Alugueis::Parcela},
    {Alugueis::TABELA, Alugueis::NossoNumero},
    {Alugueis::TABELA, Alugueis::Descricao},
    {Alugueis::TABELA, Alugueis::TaxaLixo},
    {Alugueis::TABELA, Alugueis::DtRepasse},
    {Alugueis::TABELA, Alugueis::IRPJ},
    {Alugueis::TABELA, Alugueis::Boleto},
    {Atualiza::TABELA, Atualiza::Data},
    {backup::TABELA, backup::Backup_user},
    {backup::TABELA, backup::Backup_senha},
    {backup::TABELA, backup::Backup_local},
    {backup::TABELA, backup::Backup_horario},
    {backup::TABELA, backup::Backup_diretorio},
    {backup::TABELA, backup::Backup_agendado},
    {backup::TABELA, backup::Backup_ultimo},
    {backup::TABELA, backup::Backup_ftp_aberto},
    {backup::TABELA, backup::Backup_servidor},
    {Boletos::TABELA, Boletos::Codigo},
    {Boletos::TABELA, Boletos::Sacado},
    {Boletos::TABELA, Boletos::Vencimento},
    {Boletos::TABELA, Boletos::Data},
    {Boletos::TABELA, Boletos::Documento},
    {Boletos::TABELA, Boletos::Valor},
    {Boletos::TABELA, Boletos::Instrucoes},
    {Boletos::TABELA, Boletos::Pago},
    {Boletos::TABELA, Boletos::Nossonumero},
    {Boletos::TABELA, Boletos::Banco},
    {Boletos::TABELA, Boletos::ValorAluguel},
    {Boletos::TABELA, Boletos::MultaJuros},
    {Boletos::TABELA, Boletos::Iptu},
    {Boletos::TABELA, Boletos::TaxaLixo},
    {Boletos::TABELA, Boletos::Cond},
    {Boletos::TABELA, Boletos::Seguro},
    {Boletos::TABELA, Boletos::Agua},
    {Boletos::TABELA, Boletos::Luz},
    {Boletos::TABELA, Boletos::Debito},
    {C_Debitos::TABELA, C_Debitos::Codigo},
    {C_Debitos::TABELA, C_Debitos::Imovel},
    {C_Debitos::TABELA, C_Debitos::Mes},
    {C_Debitos::TABELA, C_Debitos::Ano},
    {C_Debitos::TABELA, C_Debitos::Descricao},
    {C_Debitos::TABELA, C_Debitos::Vencimento},
    {C_Debitos::TABELA, C_Debitos::Valor},
    {C_Debitos::TABELA, C_Debitos::Credito},
    {Caixa::TABELA, Caixa::Codigo},
    {Caixa::TABELA, Caixa::Descricao},
    {Caixa::TABELA, Caixa::Valor},
    {Caixa::TABELA, Caixa::Entrada},
    {Caixa::TABELA, Caixa::Conta},
    {Caixa::TABELA, Caixa::Data},
    {Caixa::TABELA, Caixa::Caixa},
    {Caixa::TABELA, Caixa::Categoria},
    {Caixa::TABELA, Caixa::Fornecedor},
    {Caixa::TABELA, Caixa::Descreve},
    {Caixas::TABELA, Caixas::Codigo},
    {Caixas::TABELA, Caixas::Nome},
    {Categoria::TABELA, Categoria::Codigo},
    {Categoria::TABELA, Categoria::Nome},
    {Cfgboleto::TABELA, Cfgboleto::Carteira},
    {Cfgboleto::TABELA, Cfgboleto::Instrucoes},
    {Cfgboleto::TABELA, Cfgboleto::LocalPagamento},
    {Cfgboleto::TABELA, Cfgboleto::NumeroDocumento},
    {Cfgboleto::TABELA, Cfgboleto::CodigoCedente},
    {Cfgboleto::TABELA, Cfgboleto::DigitoCedente},
    {Cfgboleto::TABELA, Cfgboleto::Inscricao},
    {Cfgboleto::TABELA, Cfgboleto::BancoNome},
    {Cfgboleto::TABELA, Cfgboleto::BancoNumero},
    {Cfgboleto::TABELA, Cfgboleto::NossoNumero},
    {Cfgboleto::TABELA, Cfgboleto::Layout},
    {Cfgboleto::TABELA, Cfgboleto::Codigo},
    {Cfgboleto::TABELA, Cfgboleto::Agencia},
    {Cfgboleto::TABELA, Cfgboleto::CodigoAgencia},
    {Cfgboleto::TABELA, Cfgboleto::Conta},
    {Cfgboleto::TABELA, Cfgboleto::CodigoConta},
    {Cfgboleto::TABELA, Cfgboleto::NomeCedente},
    {Cfgboleto::TABELA, Cfgboleto::CnpjCpf},
    {Cfgboleto::TABELA, Cfgboleto::Convenio},
    {Cfgboleto::TABELA, Cfgboleto::Local},
    {Cfgboleto::TABELA, Cfgboleto::Especie},
    {CfgEmail::TABELA, CfgEmail::Codigo},
    {CfgEmail::TABELA, CfgEmail::Smtp},
    {CfgEmail::TABELA, CfgEmail::Porta},
    {CfgEmail::TABELA, CfgEmail::Usuario},
    {CfgEmail::TABELA, CfgEmail::Senha},
    {CfgEmail::TABELA, CfgEmail::Mensagem},
    {CfgEmail::TABELA, CfgEmail::PermitirSemCriptografia},
    {Classificacao::TABELA, Classificacao::Codigo},
    {Classificacao::TABELA, Classificacao::Tipo},
    {Clientes::TABELA, Clientes::CPF_CNPJ},
    {Clientes::TABELA, Clientes::Nome},
    {Clientes::TABELA, Clientes::Endereco},
    {Clientes::TABELA, Clientes::Bairro},
    {Clientes::TABELA, Clientes::Cidade},
    {Clientes::TABELA, Clientes::UF},
    {Clientes::TABELA, Clientes::DtNasc},
    {Clientes::TABELA, Clientes::Email},
    {Clientes::TABELA, Clientes::Im_oferecido},
    {Clientes::TABELA, Clientes::Im_negociado},
    {Clientes::TABELA, Clientes::Pessoa},
    {Clientes::TABELA, Clientes::Cep},
    {Clientes::TABELA, Clientes::Fiador},
    {Clientes::TABELA, Clientes::Locador},
    {Clientes::TABELA, Clientes::Locatario},
    {Clientes::TABELA, Clientes::Proprietario},
    {Clientes::TABELA, Clientes::Comprador},
    {Clientes::TABELA, Clientes::Nacionalidade},
    {Clientes::TABELA, Clientes::Estado_civ},
    {Clientes::TABELA, Clientes::Profissao},
    {Clientes::TABELA, Clientes::Banco},
    {Clientes::TABELA, Clientes::Ag},
    {Clientes::TABELA, Clientes::CC},
    {Clientes::TABELA, Clientes::Regime},
    {Clientes::TABELA, Clientes::Emissor},
    {Clientes::TABELA, Clientes::Codigo},
    {Clientes::TABELA, Clientes::Teladd},
    {Clientes::TABELA, Clientes::Rg},
    {Clientes::TABELA, Clientes::Observacao},
    {Clientes::TABELA, Clientes::Conjuge},
    {Clientes::TABELA, Clientes::Cpf_C},
    {Clientes::TABELA, Clientes::Rg_C},
    {Clientes::TABELA, Clientes::Sinalizacao},
    {Clientes::TABELA, Clientes::ValorMinimo},
    {Clientes::TABELA, Clientes::ValorMaximo},
    {Clientes::TABELA, Clientes::ValorMinimoAluguel},
    {Clientes::TABELA, Clientes::ValorMaximoAluguel},
    {Clientes::TABELA, Clientes::ObsValores},
    {Clientes::TABELA, Clientes::Corretor},
    {Clientes::TABELA, Clientes::CorretorNome},
    {Clientes::TABELA, Clientes::Representantes},
    {Clientes::TABELA, Clientes::BairroInteresse},
    {Clientes::TABELA, Clientes::CidadeInteresse},
    {Clientes::TABELA, Clientes::Celular},
    {Clientes::TABELA, Clientes::Telefone},
    {Clientes::TABELA, Clientes::Fax},
    {Clientes::TABELA, Clientes::Referencia},
    {Comissao::TABELA, Comissao::Imovel},
    {Comissao::TABELA, Comissao::Valor},
    {Comissao::TABELA, Comissao::Finalizado},
    {Comissao::TABELA, Comissao::Data},
    {Comissao::TABELA, Comissao::Corretor},
    {Condominios::TABELA, Condominios::Codigo},
    {Condominios::TABELA, Condominios::Nome},
    {Condominios::TABELA, Condominios::Endereco},
    {Condominios::TABELA, Condominios::Bairro},
    {Condominios::TABELA, Condominios::Cep},
    {Condominios::TABELA, Condominios::Cidade},
    {Condominios::TABELA, Condominios::Uf},
    {Condominios::TABELA, Condominios::Iptu},
    {Condominios::TABELA, Condominios::Condominio},
    {Condominios::TABELA, Condominios::Telefone},
    {Condominios::TABELA, Condominios::SalaoFestas},
    {Condominios::TABELA, Condominios::PiscInfantil},
    {Condominios::TABELA, Condominios::PiscAdulto},
    {Condominios::TABELA, Condominios::Playground},
    {Condominios::TABELA, Condominios::AqCentral},
    {Condominios::TABELA, Condominios::Interfone},
    {Condominios::TABELA, Condominios::Sauna},
    {Condominios::TABELA, Condominios::SalaoJogos},
    {Condominios::TABELA, Condominios::Quadra},
    {Condominios::TABELA, Condominios::Churrasqueira},
    {Condominios::TABELA, Condominios::PortaoEletronico},
    {Condominios::TABELA, Condominios::Garagam},
    {Condominios::TABELA, Condominios::GarCoberta},
    {Condominios::TABELA, Condominios::Jardim},
    {Condominios::TABELA, Condominios::Agua},
    {Condominios::TABELA, Condominios::Esgoto},
    {Condominios::TABELA, Condominios::Gas},
    {Condominios::TABELA, Condominios::Construcao},
    {Condominios::TABELA, Condominios::Descricao},
    {Configuracoes::TABELA, Configuracoes::Atendimento},
    {Configuracoes::TABELA, Configuracoes::B_CodigoCedente},
    {Configuracoes::TABELA, Configuracoes::B_CodigoAgencia},
    {Configuracoes::TABELA, Configuracoes::B_DigitoAgencia},
    {Configuracoes::TABELA, Configuracoes::B_NumeroConta},
    {Configuracoes::TABELA, Configuracoes::B_DigitoConta},
    {Configuracoes::TABELA, Configuracoes::B_NomeCliente},
    {Configuracoes::TABELA, Configuracoes::B_DigitoCodigoCedente},
    {Configuracoes::TABELA, Configuracoes::B_CNPJ},
    {Configuracoes::TABELA, Configuracoes::B_Convenio},
    {Configuracoes::TABELA, Configuracoes::B_Instrucoes},
    {Configuracoes::TABELA, Configuracoes::B_NossoNumero},
    {Configuracoes::TABELA, Configuracoes::B_Carteira},
    {Configuracoes::TABELA, Configuracoes::Juros},
    {Configuracoes::TABELA, Configuracoes::Multa},
    {Configuracoes::TABELA, Configuracoes::Multa_dias},
    {Configuracoes::TABELA, Configuracoes::Instrucoes},
    {Configuracoes::TABELA, Configuracoes::Multa_diaria},
    {Configuracoes::TABELA, Configuracoes::Fonte},
    {Configuracoes::TABELA, Configuracoes::Fonte_tam},
    {Configuracoes::TABELA, Configuracoes::Diaria_maximo},
    {Configuracoes::TABELA, Configuracoes::Diraroduzu},
    {Configuracoes::TABELA, Configuracoes::Atualizacao},
    {Configuracoes::TABELA, Configuracoes::Backup_user},
    {Configuracoes::TABELA, Configuracoes::Backup_senha},
    {Configuracoes::TABELA, Configuracoes::Backup_local},
    {Configuracoes::TABELA, Configuracoes::Backup_horario},
    {Configuracoes::TABELA, Configuracoes::Backup_diretorio},
    {Configuracoes::TABELA, Configuracoes::AluguelAdiantado},
    {Configuracoes::TABELA, Configuracoes::InstrucoesCarta},
    {Contas::TABELA, Contas::Codigo},
    {Contas::TABELA, Contas::Descricao},
    {Contas::TABELA, Contas::Tipo},
    {Contas::TABELA, Contas::Valor},
    {Contas::TABELA, Contas::Vencimento},
    {Contas::TABELA, Contas::Imovel},
    {Contas::TABELA, Contas::Pago},
    {Contas::TABELA, Contas::Caixa},
    {Contas::TABELA, Contas::Categoria},
    {Contas::TABELA, Contas::Fornecedor},
    {Contas::TABELA, Contas::NumDuplicata},
    {Contas::TABELA, Contas::Descreve},
    {Contas::TABELA, Contas::Loteamento},
    {Contrato::TABELA, Contrato::Codigo},
    {Contrato::TABELA, Contrato::Cliente},
    {Contrato::TABELA, Contrato::Imovel},
    {Contrato::TABELA, Contrato::Data},
    {Contrato::TABELA, Contrato::Dt_Inicio},
    {Contrato::TABELA, Contrato::Dt_Termino},
    {Contrato::TABELA, Contrato::Fiador},
    {Contrato::TABELA, Contrato::Clausulas},
    {Contrato::TABELA, Contrato::Duracao},
    {Contrato::TABELA, Contrato::Locador},
    {Contrato::TABELA, Contrato::Indice},
    {Contrato::TABELA, Contrato::Valor},
    {Contrato::TABELA, Contrato::Garantia},
    {Contrato::TABELA, Contrato::Tipo},
    {Contrato::TABELA, Contrato::Vendedor},
    {Contrato::TABELA, Contrato::Comprador},
    {Contrato::TABELA, Contrato::Loteamento},
    {Contrato::TABELA, Contrato::Lote},
    {Contrato::TABELA, Contrato::Medidas},
    {Contrato::TABELA, Contrato::Pagamento},
    {Contrato::TABELA, Contrato::Justificado},
    {Contrato::TABELA, Contrato::Quadra},
    {Corretores::TABELA, Corretores::Codigo},
    {Corretores::TABELA, Corretores::Corretor},
    {Corretores::TABELA, Corretores::Telefone},
    {Corretores::TABELA, Corretores::Creci},
    {Corretores::TABELA, Corretores::Endereco},
    {Corretores::TABELA, Corretores::Email},
    {Corretores::TABELA, Corretores::Cidade},
    {Dados::TABELA, Dados::Codigo},
    {Dados::TABELA, Dados::Nome},
    {Dados::TABELA, Dados::Endereco},
    {Dados::TABELA, Dados::Bairro},
    {Dados::TABELA, Dados::Cep},
    {Dados::TABELA, Dados::Cidade},
    {Dados::TABELA, Dados::UF},
    {Dados::TABELA, Dados::Telefone},
    {Dados::TABELA, Dados::Fax},
    {Dados::TABELA, Dados::Site},
    {Dados::TABELA, Dados::Email},
    {Dados::TABELA, Dados::Cnpj},
    {Dados::TABELA, Dados::Ie},
    {Dados::TABELA, Dados::Logotipo},
    {Dados::TABELA, Dados::Creci},
    {Dados::TABELA, Dados::Representante},
    {Dados::TABELA, Dados::Nacionalidade},
    {Dados::TABELA, Dados::Profissao},
    {financiamento::TABELA, financiamento::Codigo},
    {financiamento::TABELA, financiamento::Imovel},
    {financiamento::TABELA, financiamento::Parcela},
    {financiamento::TABELA, financiamento::Valor},
    {financiamento::TABELA, financiamento::Vencimento},
    {financiamento::TABELA, financiamento::Pago},
    {financiamento::TABELA, financiamento::Entrada},
    {Fornecedores::TABELA, Fornecedores::Codigo},
    {Fornecedores::TABELA, Fornecedores::Fornecedor},
    {Fotos::TABELA, Fotos::Codigo},
    {Fotos::TABELA, Fotos::Imovel},
    {Fotos::TABELA, Fotos::Caminho},
    {Fotos::TABELA, Fotos::Descricao},
    {Fotoslotes::TABELA, Fotoslotes::Codigo},
    {Fotoslotes::TABELA, Fotoslotes::Lote},
    {Fotoslotes::TABELA, Fotoslotes::Caminho},
    {Fotoslotes::TABELA, Fotoslotes::Descricao},
    {Imoveis::TABELA, Imoveis::Cliente},
    {Imoveis::TABELA, Imoveis::Endereco},
    {Imoveis::TABELA, Imoveis::Bairro},
    {Imoveis::TABELA, Imoveis::Cep},
    {Imoveis::TABELA, Imoveis::Cidade},
    {Imoveis::TABELA, Imoveis::Uf},
    {Imoveis::TABELA, Imoveis::Telefone},
    {Imoveis::TABELA, Imoveis::Celular},
    {Imoveis::TABELA, Imoveis::Status},
    {Imoveis::TABELA, Imoveis::Modalidade},
    {Imoveis::TABELA, Imoveis::Categoria},
    {Imoveis::TABELA, Imoveis::Tipo},
    {Imoveis::TABELA, Imoveis::Descricao},
    {Imoveis::TABELA, Imoveis::Visita},
    {Imoveis::TABELA, Imoveis::Corretor},
    {Imoveis::TABELA, Imoveis::Imagem},
    {Imoveis::TABELA, Imoveis::Valor},
    {Imoveis::TABELA, Imoveis::Chaves},
    {Imoveis::TABELA, Imoveis::Proprietario},
    {Imoveis::TABELA, Imoveis::Inicio},
    {Imoveis::TABELA, Imoveis::Fim},
    {Imoveis::TABELA, Imoveis::Vencimento},
    {Imoveis::TABELA, Imoveis::Porcentagem},
    {Imoveis::TABELA, Imoveis::Contrato},
    {Imoveis::TABELA, Imoveis::Primeiro},
    {Imoveis::TABELA, Imoveis::Codigo},
    {Imoveis::TABELA, Imoveis::Teladd},
    {Imoveis::TABELA, Imoveis::CorretoresAdd},
    {Imoveis::TABELA, Imoveis::Iptu},
    {Imoveis::TABELA, Imoveis::Condominio},
    {Imoveis::TABELA, Imoveis::Seguro},
    {Imoveis::TABELA, Imoveis::Cadastro},
    {Imoveis::TABELA, Imoveis::Alterado},
    {Imoveis::TABELA, Imoveis::Valor_venda},
    {Imoveis::TABELA, Imoveis::Promotor},
    {Imoveis::TABELA, Imoveis::Captador},
    {Imoveis::TABELA, Imoveis::Placa},
    {Imoveis::TABELA, Imoveis::Dormitorios},
    {Imoveis::TABELA, Imoveis::Salas},
    {Imoveis::TABELA, Imoveis::Suites},
    {Imoveis::TABELA, Imoveis::Lavabos},
    {Imoveis::TABELA, Imoveis::Cozinhas},
    {Imoveis::TABELA, Imoveis::Lavanderias},
    {Imoveis::TABELA, Imoveis::DormEmp},
    {Imoveis::TABELA, Imoveis::WcEmp},
    {Imoveis::TABELA, Imoveis::Closet},
    {Imoveis::TABELA, Imoveis::Despensa},
    {Imoveis::TABELA, Imoveis::Sacada},
    {Imoveis::TABELA, Imoveis::Metragens},
    {Imoveis::TABELA, Imoveis::SalaoFestas},
    {Imoveis::TABELA, Imoveis::PiscInf},
    {Imoveis::TABELA, Imoveis::PiscAdul},
    {Imoveis::TABELA, Imoveis::Quintal},
    {Imoveis::TABELA, Imoveis::Playground},
    {Imoveis::TABELA, Imoveis::AqCentral},
    {Imoveis::TABELA, Imoveis::Interfone},
    {Imoveis::TABELA, Imoveis::Sauna},
    {Imoveis::TABELA, Imoveis::SlJogos},
    {Imoveis::TABELA, Imoveis::Quadra},
    {Imoveis::TABELA, Imoveis::Churrasqueira},
    {Imoveis::TABELA, Imoveis::PortaoEletronico},
    {Imoveis::TABELA, Imoveis::AnosConst},
    {Imoveis::TABELA, Imoveis::Garagens},
    {Imoveis::TABELA, Imoveis::GarCobertas},
    {Imoveis::TABELA, Imoveis::Lareira},
    {Imoveis::TABELA, Imoveis::Gas},
    {Imoveis::TABELA, Imoveis::Jardim},
    {Imoveis::TABELA, Imoveis::EntLateral},
    {Imoveis::TABELA, Imoveis::Agua},
    {Imoveis::TABELA, Imoveis::Esgoto},
    {Imoveis::TABELA, Imoveis::Cr_Cima},
    {Imoveis::TABELA, Imoveis::Cr_Baixo},
    {Imoveis::TABELA, Imoveis::Cr_Esquerda},
    {Imoveis::TABELA, Imoveis::Cr_Direita},
    {Imoveis::TABELA, Imoveis::Cr_Centro},
    {Imoveis::TABELA, Imoveis::Wc},
    {Imoveis::TABELA, Imoveis::PrimeiroAluguel},
    {Imoveis::TABELA, Imoveis::Condominio_res},
    {Imoveis::TABELA, Imoveis::Metragem},
    {Imoveis::TABELA, Imoveis::Fiador},
    {Imoveis::TABELA, Imoveis::Proprietarios_add},
    {Imoveis::TABELA, Imoveis::Clientes_add},
    {Imoveis::TABELA, Imoveis::Fiadores_add},
    {Imoveis::TABELA, Imoveis::Referencia},
    {Imoveis::TABELA, Imoveis::CorretorNome},
    {Imoveis::TABELA, Imoveis::Desconto},
    {Imoveis::TABELA, Imoveis::AreaConstruida},
    {Imoveis::TABELA, Imoveis::AreaTerreno},
    {Imoveis::TABELA, Imoveis::ArquivoMorto},
    {Imoveis::TABELA, Imoveis::ligacao_agua},
    {Imoveis::TABELA, Imoveis::ligacao_luz},
    {Imoveis::TABELA, Imoveis::registro_caixa_agua},
    {Imoveis::TABELA, Imoveis::Garantia},
    {Imoveis::TABELA, Imoveis::DescricaoGarantia},
    {Imoveis::TABELA, Imoveis::Multa_aluguel},
    {Imoveis::TABELA, Imoveis::Adiantado},
    {log::TABELA, log::Codigo},
    {log::TABELA, log::Usuario},
    {log::TABELA, log::Data},
    {log::TABELA, log::Hora},
    {log::TABELA, log::Tabela},
    {log::TABELA, log::Operacao},
    {log::TABELA, log::Referencia},
    {log::TABELA, log::Campo1},
    {log::TABELA, log::Campo2},
    {Loteamento::TABELA, Loteamento::Codigo},
    {Loteamento::TABELA, Loteamento::Loteamento},
    {Loteamento::TABELA, Loteamento::Bairro},
    {Loteamento::TABELA, Loteamento::Endereco},
    {Loteamento::TABELA, Loteamento::Cidade},
    {Loteamento::TABELA, Loteamento::Estado},
    {Loteamento::TABELA, Loteamento::Quadras},
    {Loteamento::TABELA, Loteamento::Lotes},
    {Loteamento::TABELA, Loteamento::LotesxQuadras},
    {Loteamento::TABELA, Loteamento::Proprietarios_add},
    {Lotes_::TABELA, Lotes_::Loteamento},
    {Lotes_::TABELA, Lotes_::Quadra},
    {Lotes_::TABELA, Lotes_::Lote},
    {Lotes_::TABELA, Lotes_::Cliente},
    {Lotes_::TABELA, Lotes_::Telefone},
    {Lotes_::TABELA, Lotes_::Frente},
    {Lotes_::TABELA, Lotes_::Fundo},
    {Lotes_::TABELA, Lotes_::Valor},
    {Lotes_::TABELA, Lotes_::Status},
    {Lotes_::TABELA, Lotes_::Corretor},
    {Lotes_::TABELA, Lotes_::Descricao},
    {Lotes_::TABELA, Lotes_::Endereco},
    {Lotes_::TABELA, Lotes_::Area},
    {Lotes_::TABELA, Lotes_::Inicio},
    {Lotes_::TABELA, Lotes_::Termino},
    {Lotes_::TABELA, Lotes_::Codigo},
    {Lotes_::TABELA, Lotes_::Entrada},
    {Lotes_::TABELA, Lotes_::Quitacao},
    {Lotes_::TABELA, Lotes_::Percentual},
    {Lotes_::TABELA, Lotes_::Clientes_add},
    {Lotes_::TABELA, Lotes_::LoteamentoNome},
    {Lotes_::TABELA, Lotes_::StatusNome},
    {Lotes_::TABELA, Lotes_::Proprietarios_add},
    {Lotes_::TABELA, Lotes_::Cep},
    {Lotes_::TABELA, Lotes_::HistoricoClientes},
    {Lotes_::TABELA, Lotes_::Valorm2},
    {Lotes_::TABELA, Lotes_::Lote_conjugado},
    {Margens::TABELA, Margens::Codigo},
    {Margens::TABELA, Margens::FolhaLargura},
    {Margens::TABELA, Margens::FolhaAltura},
    {Margens::TABELA, Margens::MargemSuperior},
    {Margens::TABELA, Margens::MargemInferior},
    {Margens::TABELA, Margens::MargemEsquerda},
    {Margens::TABELA, Margens::MargemDireita},
    {Matricial::TABELA, Matricial::Codigo},
    {Matricial::TABELA, Matricial::Campo},
    {Matricial::TABELA, Matricial::Topo},
    {Matricial::TABELA, Matricial::Esquerdo},
    {medidas_lotes::TABELA, medidas_lotes::Codigo},
    {medidas_lotes::TABELA, medidas_lotes::Lote},
    {medidas_lotes::TABELA, medidas_lotes::Medida},
    {medidas_lotes::TABELA, medidas_lotes::Descricao},
    {Modalidade::TABELA, Modalidade::Codigo},
    {Modalidade::TABELA, Modalidade::Modalidade},
    {Modelos::TABELA, Modelos::Nome},
    {Modelos::TABELA, Modelos::Clausulas},
    {Modelos::TABELA, Modelos::Justificado},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Codigo},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Aluguel},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Operacao},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Lancamento},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Recibo},
    {MovimentosAluguel::TABELA, MovimentosAluguel::CDebito},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Comissao},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Anterior},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Credito},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Descricao},
    {MovimentosAluguel::TABELA, MovimentosAluguel::ValorAluguel},
    {MovimentosAluguel::TABELA, MovimentosAluguel::MultaJuros},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Iptu},
    {MovimentosAluguel::TABELA, MovimentosAluguel::TaxaLixo},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Cond},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Seguro},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Agua},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Luz},
    {MovimentosAluguel::TABELA, MovimentosAluguel::Debito},
    {municipios::TABELA, municipios::Municipio},
    {municipios::TABELA, municipios::Cod_municipio},
    {municipios::TABELA, municipios::Uf},
    {Municipios_ibge::TABELA, Municipios_ibge::Municipio},
    {Municipios_ibge::TABELA, Municipios_ibge::CodMun},
    {net::TABELA, net::Rede},
    {net::TABELA, net::Data},
    {Nivel::TABELA, Nivel::Codigo},
    {Nivel::TABELA, Nivel::Modulo},
    {Nivel::TABELA, Nivel::Nivel},
    {Parcelamento::TABELA, Parcelamento::Codigo},
    {Parcelamento::TABELA, Parcelamento::Lote},
    {Parcelamento::TABELA, Parcelamento::Mes},
    {Parcelamento::TABELA, Parcelamento::Ano},
    {Parcelamento::TABELA, Parcelamento::Pagar},
    {Parcelamento::TABELA, Parcelamento::Pago},
    {Parcelamento::TABELA, Parcelamento::Vencimento},
    {Parcelamento::TABELA, Parcelamento::Dt_pagamento},
    {Parcelamento::TABELA, Parcelamento::Descricao},
    {Parcelamento::TABELA, Parcelamento::Dt_Cadastro},
    {Parcelamento::TABELA, Parcelamento::Barras},
    {Parcelamento::TABELA, Parcelamento::Loteamento},
    {Parcelamento::TABELA, Parcelamento::Quadra},
    {Parcelamento::TABELA, Parcelamento::Parcela},
    {Parcelamento::TABELA, Parcelamento::NossoNumero},
    {Parcelamento::TABELA, Parcelamento::LoteamentoNome},
    {Parcelamento::TABELA, Parcelamento::Boleto},
    {Plano::TABELA, Plano::Codigo},
    {Plano::TABELA, Plano::Nome},
    {Plano::TABELA, Plano::Entrada},
    {Plano::TABELA, Plano::Categoria},
    {Promissoria::TABELA, Promissoria::Codigo},
    {Promissoria::TABELA, Promissoria::Vencimento},
    {Promissoria::TABELA, Promissoria::Valor},
    {Promissoria::TABELA, Promissoria::DataExtenso},
    {Promissoria::TABELA, Promissoria::ValorExtenso},
    {Promissoria::TABELA, Promissoria::Emitente},
    {Promissoria::TABELA, Promissoria::Cpf},
    {Promissoria::TABELA, Promissoria::Endereco},
    {Promissoria::TABELA, Promissoria::Data},
    {Promissoria::TABELA, Promissoria::Numero},
    {Promissoria::TABELA, Promissoria::Rg},
    {Promissoria::TABELA, Promissoria::Pago},
    {Promissoria::TABELA, Promissoria::Descricao},
    {Promissoria::TABELA, Promissoria::Reajuste},
    {Promissoria::TABELA, Promissoria::Favorecido},
    {Promissoria::TABELA, Promissoria::QuemFavorecido},
    {Promissoria::TABELA, Promissoria::Bairro},
    {Reajuste::TABELA, Reajuste::Loteamento},
    {Reajuste::TABELA, Reajuste::Lote},
    {Reajuste::TABELA, Reajuste::Data},
    {Reajuste::TABELA, Reajuste::Reajuste},
    {Reajuste::TABELA, Reajuste::Quadra},
    {Recibo::TABELA, Recibo::Codigo},
    {Recibo::TABELA, Recibo::Nome},
    {Recibo::TABELA, Recibo::Endereco},
    {Recibo::TABELA, Recibo::Valor},
    {Recibo::TABELA, Recibo::Parcela},
    {Recibo::TABELA, Recibo::Multa},
    {Recibo::TABELA, Recibo::Total},
    {Recibo::TABELA, Recibo::Contrato},
    {Recibo::TABELA, Recibo::Proprietario},
    {Recibo::TABELA, Recibo::Recibo},
    {Recibo::TABELA, Recibo::Consideracoes},
    {Recibo::TABELA, Recibo::Periodo},
    {Recibo::TABELA, Recibo::Descricao},
    {Recibo::TABELA, Recibo::Data},
    {Recibo::TABELA, Recibo::Alternativo},
    {Recibo::TABELA, Recibo::Pagador},
    {ReciboM::TABELA, ReciboM::Codigo},
    {ReciboM::TABELA, ReciboM::Nome},
    {ReciboM::TABELA, ReciboM::Valor},
    {ReciboM::TABELA, ReciboM::Extenso},
    {ReciboM::TABELA, ReciboM::Descricao},
    {ReciboM::TABELA, ReciboM::Cidade},
    {ReciboM::TABELA, ReciboM::Data},
    {Relatorios::TABELA, Relatorios::Codigo},
    {Relatorios::TABELA, Relatorios::Nome},
    {Relatorios::TABELA, Relatorios::Sql},
    {Relatorios::TABELA, Relatorios::Condicao1},
    {Relatorios::TABELA, Relatorios::Condicao2},
    {Relatorios::TABELA, Relatorios::Condicao3},
    {Relatorios::TABELA, Relatorios::Condicao4},
    {Relatorios::TABELA, Relatorios::Ordenacao},
    {Security::TABELA, Security::Codigo},
    {Security::TABELA, Security::Senha},
    {Security::TABELA, Security::Nivel},
    {Security::TABELA, Security::Leitura},
    {Security::TABELA, Security::Usuario},
    {Security::TABELA, Security::Impressao},
    {Security::TABELA, Security::Exclusivo},
    {Status::TABELA, Status::Codigo},
    {Status::TABELA, Status::Status},
    {Tipo::TABELA, Tipo::Codigo},
    {Tipo::TABELA, Tipo::Tipo},
    {Videos::TABELA, Videos::Codigo},
    {Videos::TABELA, Videos::Imovel},
    {Videos::TABELA, Videos::Caminho},
    {Videos::TABELA, Videos::Descricao},
    {Visita::TABELA, Visita::Codigo},
    {Visita::TABELA, Visita::Imovel},
    {Visita::TABELA, Visita::Cliente},
    {Visita::TABELA, Visita::Data},
    {Visita::TABELA, Visita::Hora},
    {Visita::TABELA, Visita::Visitado},
    {Visita::TABELA, Visita::Retrospecto},
};
} // namespace detalhe

} // namespace campos
