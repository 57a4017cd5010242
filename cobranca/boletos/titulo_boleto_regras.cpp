#include "cobranca/boletos/titulo_boleto_regras.h"

#include "cobranca/boletos/boletos_gravacao.h"
#include "rentals/pessoas/empresa_relatorios.h"
#include "boleto/banks/banco001.h"
#include "boleto/motor/carteira.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/text/formato.h"

#include <QtCore/QRegularExpression>
#include <array>
#include <utility>

namespace boletos {

namespace {

namespace Cfg = campos::Cfgboleto;
namespace Cli = campos::Clientes;
namespace Emp = campos::Dados;

struct NomeEspecie {
    const char16_t* nome;
    TEspecieDocumento especie;
};

constexpr std::array<NomeEspecie, 30> especies{{
    {u"Aluguel", edAluguel},
    {u"Apólice Seguro", edApoliceSeguro},
    {u"Cheque", edCheque},
    {u"Contrato", edContrato},
    {u"Contribuição Confederativa", edContribuicaoConfederativa},
    {u"Cosseguros", edCosseguros},
    {u"Dívida Ativa Estado", edDividaAtivaEstado},
    {u"Dívida Ativa Município", edDividaAtivaMunicipio},
    {u"Dívida Ativa União", edDividaAtivaUniao},
    {u"Duplicata Mercantil", edDuplicataMercantil},
    {u"Duplicata Mercantil Indicação", edDuplicataMercantilIndicacao},
    {u"Duplicata Rural", edDuplicataRural},
    {u"Duplicata Serviço", edDuplicataServico},
    {u"Duplicata Serviço Indicação", edDuplicataServicoIndicacao},
    {u"Fatura", edFatura},
    {u"Letra Câmbio", edLetraCambio},
    {u"Mensalidade Escolar", edMensalidadeEscolar},
    {u"Nota Crédito Comercial", edNotaCreditoComercial},
    {u"Nota Crédito Exportação", edNotaCreditoExportacao},
    {u"Nota Crédito Industrial", edNotaCreditoIndustrial},
    {u"Nota Crédito Rural", edNotaCreditoRural},
    {u"Nota Débito", edNotaDebito},
    {u"Nota Promissória", edNotaPromissoria},
    {u"Nota Promissória Rural", edNotaPromissoriaRural},
    {u"Nota Seguro", edNotaSeguro},
    {u"Outros", edOutros},
    {u"Parcela Consórcio", edParcelaConsorcio},
    {u"Recibo", edRecibo},
    {u"Triplicata Mercantil", edTriplicataMercantil},
    {u"Triplicata Serviço", edTriplicataServico},
}};

// How Banco do Brasil's slip shows the nosso número: as the barcode carries it.
// The carteiras with agreement (16, 17, 18) put the agreement in front of the
// number, 4 digits and the number N(7) for agreements of up to 4 digits, 6 and
// N(5) for 5 or 6, 7 and N(10) for 7; any other carteira carries the number
// alone, N(11). An agreement of 7 digits with another carteira has no barcode
// (the bank refuses it) and keeps the 7-digit layout. The carteira is the
// account's as the engine reads it ("17/019" is carteira 17, variation 019);
// one it cannot read gets lnN11 here and is refused with its reason below.
TLayoutNN layoutNossoNumero001(const QString& convenio, const QString& carteiraDigitada)
{
    if (convenio.size() >= 7)
        return lnC7_N10;
    const TLeituraCarteira lida = LerCarteiraDoBanco(u"001", carteiraDigitada);
    if (!lida.lida() || !TBanco001::CarteiraComConvenio(lida.carteira.Carteira))
        return lnN11;
    return convenio.size() <= 4 ? lnC4_N7 : lnC6_N5;
}

QString semPontuacao(const QString& texto, QStringView tirar)
{
    QString s;
    s.reserve(texto.size());
    for (const QChar c : texto)
        if (!tirar.contains(c))
            s.append(c);
    return s;
}

// A Query over one table of the data model, its columns typed by the registry.
std::unique_ptr<db::Query> consulta(db::Database& banco, const char* tabela, const QString& sql)
{
    auto q = std::make_unique<db::Query>(banco, sql);
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela)))
        q->setTipos(*def);
    return q;
}

} // namespace

QString mensagemDadosIncompativeis()
{
    return QStringLiteral("Erro ao gerar o boleto.  Os dados informados sobre o banco nas configurações do Nivo são "
                          "incompatíveis");
}

TTitulo tituloInicial()
{
    TTitulo t;
    t.PrintDialog = true;
    t.TipoOcorrencia = toRemessaRegistrar;
    t.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    t.Cedente.TipoInscricao = tiPessoaFisica;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.AceiteDocumento = adNao;
    t.EspecieDocumento = edRecibo;
    t.EmissaoBoleto = ebClienteEmite;
    t.LayoutNN = lnN11;
    return t;
}

std::optional<TEspecieDocumento> especiePorNome(const QString& especie)
{
    // Accounts saved before the list's spelling was corrected ("Divida Ativa
    // Estado", "Duplicata Servico") name the same kind without the accents.
    const QString procurado = formato::semAcentos(especie);
    for (const NomeEspecie& e : especies)
        if (procurado == formato::semAcentos(QString::fromUtf16(e.nome)))
            return e.especie;
    return std::nullopt;
}

QString numeroComoTexto(double numero)
{
    return QString::number(numero, 'f', 0);
}

QString preencherTitulo(TTitulo& t, const LinhaBoleto& boleto, const ContaBoleto& conta, const EmpresaBoleto& empresa,
                        const PagadorBoleto& pagador, const QDate& hoje, Uso uso)
{
    const bool remessa = uso == Uso::Remessa;

    // The beneficiary and its account.
    t.Cedente.CodigoCedente = conta.codigoCedente;
    t.Cedente.Nome = conta.nomeCedente;
    t.Cedente.DigitoCodigoCedente = conta.digitoCedente;
    t.Cedente.NumeroCPFCGC = remessa ? semPontuacao(conta.cnpjCpf, u"./-") : conta.cnpjCpf;
    if (remessa) {
        if (conta.inscricao == u"Pessoa Física")
            t.Cedente.TipoInscricao = tiPessoaFisica;
        else if (conta.inscricao == u"Pessoa Jurídica")
            t.Cedente.TipoInscricao = tiPessoaJuridica;
    }
    TContaBancaria& cb = t.Cedente.ContaBancaria;
    cb.CodigoAgencia = conta.agencia;
    cb.DigitoAgencia = conta.codigoAgencia;
    cb.NumeroConta = conta.conta;
    cb.DigitoConta = conta.codigoConta;
    // Only Banco do Brasil's agreement counts; another bank keeps what was there.
    // Its length says how the slip shows the number (and so its check digit),
    // the same for the preview, the mail and the remittance.
    if (conta.bancoNumero == u"001") {
        cb.Convenio = conta.convenio.trimmed();
        t.LayoutNN = layoutNossoNumero001(cb.Convenio, conta.carteira);
    }
    cb.Banco.setCodigo(conta.bancoNumero);
    t.Cedente.Endereco.Rua = empresa.endereco;
    t.Cedente.Endereco.Bairro = empresa.bairro;
    t.Cedente.Endereco.Cidade = empresa.cidade;
    t.Cedente.Endereco.Estado = empresa.uf;

    // The payer.
    t.Sacado.Nome = pagador.nome;
    t.Sacado.NumeroCPFCGC = semPontuacao(pagador.cpfCnpj, u"./-");
    if (pagador.pessoa == u"0: Física")
        t.Sacado.TipoInscricao = tiPessoaFisica;
    else if (pagador.pessoa == u"1: Jurídica")
        t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.Endereco.Rua = pagador.endereco;
    t.Sacado.Endereco.Bairro = pagador.bairro;
    t.Sacado.Endereco.Cidade = pagador.cidade;
    t.Sacado.Endereco.EMail = pagador.email;
    t.Sacado.Endereco.CEP = semPontuacao(pagador.cep, u".-");
    t.Sacado.Endereco.Estado = pagador.uf;

    // The title itself.
    if (!remessa) {
        if (const auto especie = especiePorNome(conta.especie))
            t.EspecieDocumento = *especie;
        t.LocalPagamento = conta.localPagamento;
    }
    t.DataProcessamento = hoje;
    // The slip's own issue date, in the remittance too: a bank that builds the
    // number from it (Sicredi's year) registers the number the slip printed,
    // and the file's issue date is the slip's. A slip saved without one goes
    // out dated today.
    t.DataDocumento = remessa && !boleto.data.isValid() ? hoje : boleto.data;
    t.DataVencimento = boleto.vencimento;
    t.ValorDocumento = boleto.valor;
    t.Instrucoes = QStringList{boleto.instrucoes};
    t.NossoNumero = numeroComoTexto(boleto.nossoNumero);
    t.NumeroDocumento = numeroComoTexto(boleto.documento);
    t.SeuNumero = t.NumeroDocumento;
    t.Carteira = conta.carteira;

    // Whether the bank can make this slip out of the account's data.
    if (!ProcurarBanco(CodigoBancoFormatado(conta.bancoNumero)))
        return QStringLiteral("O banco %1 da conta \"%2\" não está disponível para boletos.")
            .arg(conta.bancoNumero, conta.bancoNome);
    try {
        (void)t.DigitoNossoNumero();
        (void)t.MontarCodigoBarras();
    } catch (const ErroBoleto& e) {
        return e.mensagem();
    }
    return {};
}

std::optional<ContaBoleto> lerConta(db::Database& banco, double codigo)
{
    auto q = consulta(banco, Cfg::TABELA, QStringLiteral("SELECT * FROM cfgboleto WHERE codigo = ?"));
    q->addBindValue(codigo);
    q->open();
    if (q->eof())
        return std::nullopt;
    auto texto = [&](const char* campo) { return q->campo(campo).asString(); };
    ContaBoleto c;
    c.codigo = q->campo(Cfg::Codigo).asLargeInt();
    c.codigoCedente = texto(Cfg::CodigoCedente);
    c.digitoCedente = texto(Cfg::DigitoCedente);
    c.agencia = texto(Cfg::Agencia);
    c.codigoAgencia = texto(Cfg::CodigoAgencia);
    c.conta = texto(Cfg::Conta);
    c.codigoConta = texto(Cfg::CodigoConta);
    c.nomeCedente = texto(Cfg::NomeCedente);
    c.cnpjCpf = texto(Cfg::CnpjCpf);
    c.inscricao = texto(Cfg::Inscricao);
    c.bancoNumero = texto(Cfg::BancoNumero);
    c.bancoNome = texto(Cfg::BancoNome);
    c.convenio = texto(Cfg::Convenio);
    c.carteira = texto(Cfg::Carteira);
    c.localPagamento = texto(Cfg::LocalPagamento);
    c.especie = texto(Cfg::Especie);
    c.instrucoes = texto(Cfg::Instrucoes);
    c.nossoNumero = q->campo(Cfg::NossoNumero).asFloat();
    c.numeroDocumento = q->campo(Cfg::NumeroDocumento).asFloat();
    return c;
}

EmpresaBoleto lerEmpresa(db::Database& banco)
{
    const relatorio::DadosEmpresa d = cadastros::lerDadosEmpresa(banco);
    EmpresaBoleto e;
    e.endereco = d.endereco;
    e.bairro = d.bairro;
    e.cidade = d.cidade;
    e.uf = d.uf;
    return e;
}

std::optional<PagadorBoleto> lerPagador(db::Database& banco, double codigo)
{
    auto q = consulta(banco, Cli::TABELA, QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"));
    q->addBindValue(codigo);
    q->open();
    if (q->eof())
        return std::nullopt;
    auto texto = [&](const char* campo) { return q->campo(campo).asString(); };
    PagadorBoleto p;
    p.codigo = q->campo(Cli::Codigo).asLargeInt();
    p.nome = texto(Cli::Nome);
    p.cpfCnpj = texto(Cli::CPF_CNPJ);
    p.pessoa = texto(Cli::Pessoa);
    p.endereco = texto(Cli::Endereco);
    p.bairro = texto(Cli::Bairro);
    p.cidade = texto(Cli::Cidade);
    p.email = texto(Cli::Email);
    p.cep = texto(Cli::Cep);
    p.uf = texto(Cli::UF);
    return p;
}

QString preencherTitulo(TTitulo& titulo, db::Database& banco, const LinhaBoleto& linha, const QDate& hoje, Uso uso)
{
    // A slip saved without an issue date is dated the first time it goes out.
    LinhaBoleto boleto = linha;
    if (!boleto.data.isValid())
        boleto.data = fixarDataDeEmissao(banco, boleto.codigo, hoje);
    const auto conta = lerConta(banco, boleto.banco);
    if (!conta)
        return QStringLiteral("A conta bancária do boleto (código %1) não está cadastrada.")
            .arg(numeroComoTexto(boleto.banco));
    const auto pagador = lerPagador(banco, boleto.sacado);
    if (!pagador)
        return QStringLiteral("O sacado do boleto (código %1) não está no cadastro de clientes.")
            .arg(numeroComoTexto(boleto.sacado));
    return preencherTitulo(titulo, boleto, *conta, lerEmpresa(banco), *pagador, hoje, uso);
}

} // namespace boletos
