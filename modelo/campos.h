// Name constants of every table's columns, as the schema registry declares them:
// campos::Alugueis::Vencimento is "Vencimento". Code names a column through these,
// so a misspelt column is a compile error. Written by scripts/gerar-campos from the
// registry's declarations; test_core checks each one against the registry.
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
} // namespace CfgEmail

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

// TblModelos
namespace Modelos {
inline constexpr char TABELA[] = "Modelos";
inline constexpr char Nome[] = "Nome";
inline constexpr char Clausulas[] = "Clausulas";
inline constexpr char Justificado[] = "Justificado";
} // namespace Modelos

// TblMunicipios
namespace municipios {
inline constexpr char TABELA[] = "municipios";
inline constexpr char Municipio[] = "Municipio";
inline constexpr char Cod_municipio[] = "Cod_municipio";
inline constexpr char Codigo[] = "Codigo";
inline constexpr char Lote[] = "Lote";
inline constexpr char Caminho[] = "Caminho";
inline constexpr char Descricao[] = "Descricao";
inline constexpr char Cliente[] = "Cliente";
inline constexpr char Imovel[] = "Imovel";
inline constexpr char Data[] = "Data";
inline constexpr char Hora[] = "Hora";
inline constexpr char Visitado[] = "Visitado";
inline constexpr char Retrospecto[] = "Retrospecto";
} // namespace municipios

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

} // namespace campos
