#include "boleto/banks/banco409.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/tabelas_febraban.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"

namespace {

using C = cnab::Campo<cnab::ContextoRemessa>;
using R = cnab::Campo<TTitulo>;

QString tipoInscricao(TTipoInscricao tipo)
{
    return bancos::CodigoInscricao(tipo, u"01", u"02", u"03");
}

// ----- remittance, CNAB 400 -----

constexpr auto agencia = [](const cnab::ContextoRemessa& c) { return c.conta().CodigoAgencia; };
constexpr auto digitoAgencia = [](const cnab::ContextoRemessa& c) { return c.conta().DigitoAgencia; };
constexpr auto conta = [](const cnab::ContextoRemessa& c) { return c.conta().NumeroConta; };
constexpr auto digitoConta = [](const cnab::ContextoRemessa& c) { return c.conta().DigitoConta; };
constexpr auto bancoDoTitulo = [](const cnab::ContextoRemessa& c) { return c.conta().Banco.Codigo(); };

constexpr auto Cabecalho = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(
        C::num(27, 3, agencia), C::num(30, 1, digitoAgencia), C::num(31, 6, conta), C::alfa(37, 1, digitoConta),
        C::zeros(38, 9), C::alfa(47, 30, [](const cnab::ContextoRemessa& c) { return c.cedente().Nome; }),
        C::num(77, 3, bancoDoTitulo), C::alfa(80, 8, cnab::NomeBanco), C::brancos(88, 7),
        C::ddmmaa(95, 6, [](const cnab::ContextoRemessa& c) { return c.titulo.DataProcessamento; }),
        C::literal(101, 5, "01600"), C::literal(106, 3, "BPI"), C::zeros(109, 286), C::literal(395, 6, "000001")));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(
        C::literal(1, 1, "1"),
        C::num(2, 2, [](const cnab::ContextoRemessa& c) { return tipoInscricao(c.cedente().TipoInscricao); }),
        C::num(4, 14, [](const cnab::ContextoRemessa& c) { return c.cedente().NumeroCPFCGC; }), C::num(18, 3, agencia),
        C::num(21, 1, digitoAgencia), C::num(22, 6, conta), C::alfa(28, 1, digitoConta), C::zeros(29, 9),
        C::alfa(38, 25, [](const cnab::ContextoRemessa& c) { return c.titulo.SeuNumero; }),
        // Right-aligned, so that the number the bank registers is the title's own
        // and the return gives it back unchanged (see LerRetornoCNAB400).
        C::num(63, 11, [](const cnab::ContextoRemessa& c) { return c.titulo.NossoNumero; }),
        // The instruction lines as one text; the field keeps its last 30 characters.
        C::alfaDir(74, 30, [](const cnab::ContextoRemessa& c) { return c.titulo.Instrucoes.join(u"\r\n"); }),
        C::literal(104, 4, "R$14"), C::alfa(108, 1, [](const cnab::ContextoRemessa& c) { return c.titulo.Carteira; }),
        C::num(109, 2,
               [](const cnab::ContextoRemessa& c) {
                   return TBanco409::CodigoMovimento(c.titulo.TipoOcorrencia).value_or(QString());
               }),
        C::alfa(111, 10, [](const cnab::ContextoRemessa& c) { return c.titulo.NumeroDocumento; })),
    bancos::VencimentoValor400,
    cnab::trecho(
        C::num(140, 3, bancoDoTitulo), C::literal(143, 1, "0"), C::literal(144, 4, "0000"),
        C::num(148, 2,
               [](const cnab::ContextoRemessa& c) { return TBanco409::CodigoEspecie(c.titulo.EspecieDocumento); })),
    bancos::AceiteEmissao400, cnab::trecho(C::literal(157, 2, "01"), C::literal(159, 2, "00")),
    bancos::JurosDataDesconto400, bancos::DescontoIOFAbatimento400, bancos::InscricaoPagador400,
    cnab::trecho(C::alfa(235, 30, [](const cnab::ContextoRemessa& c) { return c.sacado().Nome; }), C::zeros(265, 10)),
    bancos::EnderecoBairro400, bancos::CepCidadeUF400,
    cnab::trecho(C::brancos(352, 30), C::zeros(382, 10), C::literal(392, 2, "00"), C::literal(394, 1, "0")),
    bancos::SequenciaRemessa400);

constexpr auto Trailer = cnab::registro<400>(C::literal(1, 1, "9"), C::zeros(2, 390),
                                             C::num(392, 3, cnab::NumeroArquivo), C::num(395, 6, cnab::Sequencia));

// ----- return, CNAB 400 -----

constexpr auto DetalheRetorno = cnab::leitura<400>(
    R::alfa(2, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
            }),
    R::alfa(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.aparado(); }),
    R::alfa(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.aparado(); }),
    R::alfa(22, 6, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.NumeroConta = v.aparado(); }),
    R::alfa(28, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.aparado(); }),
    R::alfa(38, 25, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.texto(); }),
    // The 11 positions the remittance fills (63-73), not 63-72: the bank
    // returns the title in the field it was registered in.
    R::num(63, 11, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = bancos::SemZerosAEsquerda(v.bruto()); }),
    R::alfa(108, 1, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::alfa(109, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.OcorrenciaOriginal = v.texto();
                const int codigo = bancos::CodigoLido(v);
                t.DescricaoOcorrenciaOriginal = codigo < 0 ? QString() : TBanco409::VerificaOcorrenciaOriginal(codigo);
                t.TipoOcorrencia = TBanco409::TipoOcorrenciaRetorno(codigo);
            }),
    R::ddmmaa(111, 6,
              [](TTitulo& t, const cnab::Lido& v) {
                  t.DataOcorrencia = v.data(cnab::SeculoAno::Pivo69);
                  t.DataCredito = t.DataOcorrencia;
              }),
    R::alfa(117, 10, [](TTitulo& t, const cnab::Lido& v) { t.NumeroDocumento = v.aparado(); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    R::centavos(176, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valor(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valor(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valor(); }),
    // The amount paid, where the CNAB 400 returns of the other banks carry it:
    // a settled title must have it; for other occurrences a field the bank
    // leaves blank counts as zero.
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = bancos::ValorPagoLido(t, v); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valor(); }),
    R::alfa(347, 30, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.Nome = v.texto(); }),
    R::alfa(380, 2, [](TTitulo& t, const cnab::Lido& v) {
        t.MotivoRejeicaoComando = v.texto();
        const int codigo = bancos::CodigoLido(v);
        t.DescricaoMotivoRejeicaoComando = codigo < 0 ? QString() : TBanco409::VerificaMotivoRejeicaoComando(codigo);
    }));

} // namespace

QString TBanco409::GetNomeBanco() const
{
    return QStringLiteral("UNIBANCO");
}

std::uint8_t TBanco409::GetImagem() const
{
    return 15;
}

QString TBanco409::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    return Modulo11(CampoN(titulo.NossoNumero, 14), 9);
}

// "5", the client code with its digit (7), "00", the nosso número in fourteen
// digits and its check digit: the bank checks the digit against the number.
void TBanco409::MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const
{
    const TCedente& c = titulo.Cedente;
    bancos::ConferirNossoNumeroNoBoleto(titulo, 14, Codigo(), GetNomeBanco());
    using namespace cnab::blocos;
    campo << (Lit("5") + Num<7>(c.CodigoCedente + c.DigitoCodigoCedente) + Lit("00") + Num<14>(titulo.NossoNumero))
                 .vista()
          << CalcularDigitoNossoNumero(titulo);
}

void TBanco409::FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                               QString& especieDocumento) const
{
    agenciaCodigoCedente = titulo.Cedente.ContaBancaria.CodigoAgencia + u'/' + titulo.Cedente.CodigoCedente;
    nossoNumero = CampoN(titulo.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(titulo);
    carteira = CampoA(titulo.Carteira, 3);
    especieDocumento.clear();
}

bool TBanco409::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    if (!RemessaSomenteCnab400(remessa))
        return false;
    GerarRemessaCNAB400(remessa, linhas);
    return true;
}

void TBanco409::GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    bancos::EscreverRemessa400(remessa, *this, linhas, Cabecalho, Detalhe, Trailer, [this](const TTitulo& t) {
        ConferirTituloRemessa400(t, CodigoMovimento(t.TipoOcorrencia));
    });
}

bool TBanco409::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    AbrirRetornoSomenteCnab400(remessa, linhas);
    LerRetornoCNAB400(remessa, linhas);
    return true;
}

// Reached through LerRetorno, which has checked the lines' size.
void TBanco409::LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    const cnab::Linha cabecalho(linhas, 0);
    bancos::ConferirCabecalhoRetorno400(remessa, cabecalho, *this, QStringLiteral(" com layout CNAB400"));

    const TTitulo base = bancos::TituloBaseRetorno400(cabecalho, Codigo());
    // The file's date and number settle nothing: unreadable, they leave the
    // file undated or unnumbered instead of refusing it.
    remessa.DataArquivo = bancos::DataCabecalho400(cabecalho, 95, cnab::Formato::DDMMAA);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(cabecalho, 392, 3);

    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        cnab::Ler(DetalheRetorno, linha, remessa.Titulos.AdicionarCopia(base));
    });
}

namespace {

// Unibanco takes neither the cancelling of an abatement nor of a protest.
constexpr febraban::LinhaMovimento Movimentos[] = {
    {toRemessaCancelarAbatimento, nullptr},
    {toRemessaCancelarInstrucaoProtesto, nullptr},
};

// A nota de seguro is one of its "other kinds".
constexpr febraban::LinhaEspecie Especies[] = {
    {edNotaSeguro, nullptr},
    {edLetraCambio, "10"},
    {edDuplicataServico, "11"},
};

} // namespace

std::optional<QString> TBanco409::CodigoMovimento(TTipoOcorrencia tipo)
{
    return febraban::MovimentoDaTabela(Movimentos, tipo);
}

QString TBanco409::CodigoEspecie(TEspecieDocumento especie)
{
    return febraban::EspecieDaTabela(Especies, especie);
}

// Codes not in the table: toRetornoOutrasOcorrencias (86, 88, 89 informative notices included).
constexpr febraban::OcorrenciaRetorno OcorrenciasRetorno409[] = {
    {2, toRetornoRegistroConfirmado},
    {22, toRetornoRegistroConfirmado}, // entrada confirmada, entrada por transferência
    {3, toRetornoRegistroRecusado},    // entrada rejeitada
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidado},
    {98, toRetornoLiquidado},             // liquidação normal, por saldo, pagamento após baixa
    {7, toRetornoLiquidadoPorConta},      // liquidação por conta
    {99, toRetornoLiquidadoEmCartorio},   // pagamento em cartório
    {87, toRetornoLiquidadoParcialmente}, // pagamento parcial (informativo)
    {9, toRetornoBaixado},
    {10, toRetornoBaixado},
    {30, toRetornoBaixado}, // baixas
    {12, toRetornoAbatimentoConcedido},
    {14, toRetornoVencimentoAlterado},
    {16, toRetornoDadosAlterados}, // seu número alterado
    {18, toRetornoDespesasProtesto},
    {19, toRetornoDespesasSustacaoProtesto},
    {20, toRetornoCustasCartorioDistribuidor},         // despesa com entrada em cartório
    {21, toRetornoRecebimentoInstrucaoSustarProtesto}, // sustação solicitada confirmada
    {23, toRetornoEncaminhadoACartorio},
    {34, toRetornoEncaminhadoACartorio},
    {41, toRetornoEncaminhadoACartorio},
    {31, toRetornoProtestoSustado},
    {33, toRetornoRecebimentoInstrucaoProtestar},
    {35, toRetornoDebitoTarifas},
    {36, toRetornoDebitoTarifas},
    {37, toRetornoDebitoTarifas},
    {38, toRetornoDebitoTarifas},
    {39, toRetornoDebitoTarifas},
    {45, toRetornoDebitoTarifas},
    {77, toRetornoComandoRecusado}, // instrução rejeitada
};

TTipoOcorrencia TBanco409::TipoOcorrenciaRetorno(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasRetorno409, codigo);
}

QString TBanco409::VerificaOcorrenciaOriginal(int codigo)
{
    switch (codigo) {
    case 2:
        return QStringLiteral("02-ENTRADA CONFIRMADA");
    case 3:
        return QStringLiteral("03-ENTRADA REJEITADA");
    case 6:
        return QStringLiteral("06-LIQUIDAÇÃO NORMAL");
    case 7:
        return QStringLiteral("07-LIQUIDAÇÃO POR CONTA");
    case 8:
        return QStringLiteral("08-LIQUIDAÇÃO POR SALDO");
    case 9:
        return QStringLiteral("09-BAIXADO AUTOMATICAMENTE");
    case 10:
        return QStringLiteral("10-BAIXADO CONFORME INSTRUÇÃO");
    case 12:
        return QStringLiteral("12-ABATIMENTO CONCEDIDO");
    case 14:
        return QStringLiteral("14-VENCIMENTO ALTERADO");
    case 16:
        return QStringLiteral("16-SEU NUMERO ALTERADO");
    case 18:
        return QStringLiteral("18-DESPESA DE PROTESTO EFETIVADO");
    case 19:
        return QStringLiteral("19-DESPESA DE SUSTAÇÃO DE TÍTULO");
    case 20:
        return QStringLiteral("20-DESPESA COM ENTRADA EM CARTÓRIO");
    case 21:
        return QStringLiteral("21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA");
    case 22:
        return QStringLiteral("22-ENTRADA POR TRANSFERÊNCIA");
    case 23:
        return QStringLiteral("23-EMISSÃO DE CARTA DE PROTESTO");
    case 30:
        return QStringLiteral("30-BAIXA POR TRANSFERÊNCIA");
    case 31:
        return QStringLiteral("31-SUSTAÇÃO EFETIVADA");
    case 33:
        return QStringLiteral("33-PEDIDO DE PROTESTO CONFIRMADO");
    case 34:
        return QStringLiteral("34-INÍCIO DO PROCESSO DE PROTESTO");
    case 35:
        return QStringLiteral("35-TARIFA DE SUSTAÇÃO DE PROTESTO");
    case 36:
        return QStringLiteral("36-TARIFA DE PROTESTO");
    case 37:
        return QStringLiteral("37-TARIFA DE PERMANÊNCIA EM CARTEIRA");
    case 38:
        return QStringLiteral("38-TARIFA DE REAPRESENTAÇÃO");
    case 39:
        return QStringLiteral("39-TARIFA DE GARANTIA DE CRÉDITO");
    case 41:
        return QStringLiteral("41-ENTRADA EM CARTÓRIO CONFIRMADA");
    case 45:
        return QStringLiteral("45-DÉBITO DE TARIFA ACUMULADA");
    case 77:
        return QStringLiteral("77-INSTRUÇÃO REJEITADA");
    case 86:
        return QStringLiteral("86-PAGAMENTO INFORMATIVO");
    case 87:
        return QStringLiteral("87-PAGAMENTO PARCIAL INFORMATIVO");
    case 88:
        return QStringLiteral("88-PAGAMENTO APÓS BAIXA INFORMATIVO");
    case 89:
        return QStringLiteral("89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO");
    case 98:
        return QStringLiteral("98-PAGAMENTO APÓS BAIXA");
    case 99:
        return QStringLiteral("99-PAGAMENTO EM CARTÓRIO");
    default:
        return QString();
    }
}

QString TBanco409::VerificaMotivoRejeicaoComando(int codigo)
{
    switch (codigo) {
    case 5:
        return QStringLiteral("05-Tipo de transação / código do movimento inválido");
    case 7:
        return QStringLiteral("07-Agência / conta e dígito inválido");
    case 8:
        return QStringLiteral("08-Nosso número inválido");
    case 9:
        return QStringLiteral("09-Nosso número duplicado");
    case 10:
        return QStringLiteral("10-Carteira inválida");
    case 11:
        return QStringLiteral("11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)");
    case 12:
        return QStringLiteral("12-Tipo de documento inválido");
    case 13:
        return QStringLiteral("13-Identificação de emissão de bloqueto inválido");
    case 15:
        return QStringLiteral("15-Características cobrança incompatível");
    case 16:
        return QStringLiteral("16-Data de vencimento inválida");
    case 18:
        return QStringLiteral("18-Vencimento fora do prazo de operação");
    default:
        return QString();
    }
}

NIVO_REGISTRAR_BANCO(409, TBanco409)
