#include "tests/cobranca/boletos/cobranca/regras/boletos_teste.h"

#include "platform/db/database.h"

namespace boletoteste {

using namespace boletos;

ContaBoleto conta341()
{
    ContaBoleto c;
    c.codigoCedente = QStringLiteral("12345");
    c.digitoCedente = QStringLiteral("6");
    c.agencia = QStringLiteral("0057");
    c.codigoAgencia = QStringLiteral("1");
    c.conta = QStringLiteral("12345");
    c.codigoConta = QStringLiteral("6");
    c.nomeCedente = QStringLiteral("Imobiliária Conceição Ltda");
    c.cnpjCpf = QStringLiteral("12.345.678/0001-90");
    c.inscricao = QStringLiteral("Pessoa Jurídica");
    c.bancoNumero = QStringLiteral("341");
    c.bancoNome = QStringLiteral("Itaú");
    c.carteira = QStringLiteral("109");
    c.localPagamento = QStringLiteral("Pagável em qualquer banco");
    c.especie = QStringLiteral("Aluguel");
    c.instrucoes = QStringLiteral("Não receber após 30 dias");
    c.nossoNumero = 1;
    c.numeroDocumento = 1;
    return c;
}

ContaBoleto conta001()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("001");
    c.bancoNome = QStringLiteral("Banco do Brasil");
    c.agencia = QStringLiteral("1234");
    c.codigoAgencia = QStringLiteral("5");
    c.conta = QStringLiteral("00012345");
    c.codigoConta = QStringLiteral("X");
    c.convenio = QStringLiteral("1234567");
    c.carteira = QStringLiteral("17");
    return c;
}

ContaBoleto conta104()
{
    ContaBoleto c = conta341();
    c.bancoNumero = QStringLiteral("104");
    c.bancoNome = QStringLiteral("Caixa");
    c.codigoCedente = QStringLiteral("123456");
    c.digitoCedente = QStringLiteral("7");
    c.carteira = QStringLiteral("01");
    c.agencia = QStringLiteral("0345");
    c.codigoAgencia = QStringLiteral("1");
    c.conta = QStringLiteral("00098765");
    c.codigoConta = QStringLiteral("4");
    return c;
}

EmpresaBoleto empresa()
{
    return {QStringLiteral("Av. Brasil, 100"), QStringLiteral("Centro"), QStringLiteral("Campinas"),
            QStringLiteral("SP")};
}

PagadorBoleto pagador()
{
    PagadorBoleto p;
    p.nome = QStringLiteral("José da Silva Araújo");
    p.cpfCnpj = QStringLiteral("123.456.789-09");
    p.pessoa = QStringLiteral("0: Física");
    p.endereco = QStringLiteral("Rua das Acácias, 12");
    p.bairro = QStringLiteral("Jardim");
    p.cidade = QStringLiteral("São Paulo");
    p.email = QStringLiteral("jose@example.com");
    p.cep = QStringLiteral("01.310-100");
    p.uf = QStringLiteral("SP");
    return p;
}

LinhaBoleto boleto()
{
    LinhaBoleto b;
    b.codigo = 1;
    b.sacado = 1;
    b.vencimento = QDate(2025, 7, 10);
    b.data = QDate(2025, 6, 1);
    b.documento = 77;
    b.valor = Currency::fromCentavos(103000);
    b.instrucoes = QStringLiteral("Não receber após 30 dias\rAluguel: 1.000,00");
    b.nossoNumero = 1234;
    b.banco = 1;
    return b;
}

void gravarEmpresa(db::Database& banco)
{
    const EmpresaBoleto e = empresa();
    banco.executar(QStringLiteral("DELETE FROM dados"));
    banco.executar(QStringLiteral("INSERT INTO dados (nome, endereco, bairro, cidade, uf) VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("Imobiliária Conceição"), e.endereco, e.bairro, e.cidade, e.uf});
}

int gravarConta(db::Database& banco, const ContaBoleto& c)
{
    banco.executar(QStringLiteral("INSERT INTO cfgboleto (codigocedente, digitocedente, agencia, codigoagencia, conta, "
                                  "codigoconta, nomecedente, cnpjcpf, inscricao, banconumero, banconome, convenio, "
                                  "carteira, localpagamento, especie, instrucoes, nossonumero, numerodocumento) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {c.codigoCedente, c.digitoCedente, c.agencia, c.codigoAgencia, c.conta, c.codigoConta, c.nomeCedente,
                    c.cnpjCpf, c.inscricao, c.bancoNumero, c.bancoNome, c.convenio, c.carteira, c.localPagamento,
                    c.especie, c.instrucoes, c.nossoNumero, c.numeroDocumento});
    return banco.valor(QStringLiteral("SELECT MAX(codigo) FROM cfgboleto")).toInt();
}

int gravarPagador(db::Database& banco, const PagadorBoleto& p)
{
    // Clientes.Codigo is typed by the clerk's screen, not drawn by the database.
    const int codigo = banco.valor(QStringLiteral("SELECT COALESCE(MAX(codigo), 0) + 1 FROM clientes")).toInt();
    banco.executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cpf_cnpj, pessoa, endereco, bairro, cidade, "
                                  "email, cep, uf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {double(codigo), p.nome, p.cpfCnpj, p.pessoa, p.endereco, p.bairro, p.cidade, p.email, p.cep, p.uf});
    return codigo;
}

qint64 gravarBoleto(db::Database& banco, int conta, int sacado, double nossoNumero, double documento,
                    const Currency& valor, const QDate& vencimento, bool pago)
{
    banco.executar(QStringLiteral("INSERT INTO boletos (sacado, vencimento, data, documento, valor, instrucoes, pago, "
                                  "nossonumero, banco) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {double(sacado), vencimento, vencimento.addDays(-30), documento, valor.toDouble(),
                    QStringLiteral("Não receber após 30 dias"), pago, nossoNumero, double(conta)});
    return banco.valor(QStringLiteral("SELECT MAX(codigo) FROM boletos")).toLongLong();
}

} // namespace boletoteste
