#include "boleto/banks/banco237_044.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/tabelas_febraban.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/titulo.h"

namespace bradesco {

namespace {

// Bradesco's movements beyond the common ones (and its own "sustar protesto").
constexpr febraban::LinhaMovimento Movimentos[] = {
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaCancelarInstrucaoProtesto, "19"},
    {toRemessaOutrasOcorrencias, "31"},
};

constexpr febraban::LinhaEspecie Especies[] = {
    {edLetraCambio, "10"},
    {edNotaDebito, "11"},
    {edDuplicataServico, "12"},
};

} // namespace

std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo)
{
    return febraban::MovimentoDaTabela(Movimentos, tipo);
}

QString CodigoEspecie(TEspecieDocumento especie)
{
    return febraban::EspecieDaTabela(Especies, especie);
}

QString InstrucaoProtesto(const TTitulo& t)
{
    if (t.DataProtesto.isValid() && !t.DataVencimento.isValid())
        throw ErroBoleto(QStringLiteral("O título (Nosso número: %1) tem data de protesto e não tem data de "
                                        "vencimento: o prazo de protesto não pode ser calculado.")
                             .arg(t.NossoNumero));
    if (t.DataProtesto.isValid() && t.DataProtesto > t.DataVencimento) {
        const qint64 dias = t.DataVencimento.daysTo(t.DataProtesto);
        if (dias > 99)
            throw ErroBoleto(QStringLiteral("O prazo de protesto do título (Nosso número: %1) é de %2 dias; o "
                                            "arquivo remessa aceita no máximo 99 dias.")
                                 .arg(t.NossoNumero)
                                 .arg(dias));
        return QStringLiteral("06") + CampoN(QString::number(dias), 2);
    }
    return t.TipoOcorrencia == toRemessaOutrasOcorrencias ? QStringLiteral("9999") : QStringLiteral("0000");
}

constexpr febraban::OcorrenciaRetorno OcorrenciasRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {24, toRetornoRegistroRecusado},
    {99, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {16, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {10, toRetornoBaixado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {17, toRetornoLiquidadoSemRegistro},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoDadosAlterados},
    {22, toRetornoRecebimentoInstrucaoAlterarDados},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {23, toRetornoEncaminhadoACartorio},
    {27, toRetornoComandoRecusado},
    {30, toRetornoComandoRecusado},
    {32, toRetornoComandoRecusado},
    {28, toRetornoDebitoTarifas},
    {34, toRetornoRetiradoDeCartorio},
};

TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasRetorno, codigo);
}

QString DescricaoOcorrencia(int codigo)
{
    switch (codigo) {
    case 2:
        return QStringLiteral("02-Entrada Confirmada");
    case 3:
        return QStringLiteral("03-Entrada Rejeitada");
    case 6:
        return QStringLiteral("06-Liquidação normal");
    case 9:
        return QStringLiteral("09-Baixado Automaticamente via Arquivo");
    case 10:
        return QStringLiteral("10-Baixado conforme instruções da Agência");
    case 11:
        return QStringLiteral("11-Em Ser - Arquivo de Títulos pendentes");
    case 12:
        return QStringLiteral("12-Abatimento Concedido");
    case 13:
        return QStringLiteral("13-Abatimento Cancelado");
    case 14:
        return QStringLiteral("14-Vencimento Alterado");
    case 15:
        return QStringLiteral("15-Liquidação em Cartório");
    case 17:
        return QStringLiteral("17-Liquidação após baixa ou Título não registrado");
    case 18:
        return QStringLiteral("18-Acerto de Depositária");
    case 19:
        return QStringLiteral("19-Confirmação Recebimento Instrução de Protesto");
    case 20:
        return QStringLiteral("20-Confirmação Recebimento Instrução Sustação de Protesto");
    case 21:
        return QStringLiteral("21-Acerto do Controle do Participante");
    case 23:
        return QStringLiteral("22-Entrada do Título em Cartório");
    case 24:
        return QStringLiteral("23-Entrada rejeitada por CEP Irregular");
    case 27:
        return QStringLiteral("27-Baixa Rejeitada");
    case 28:
        return QStringLiteral("28-Débito de tarifas/custas");
    case 30:
        return QStringLiteral("30-Alteração de Outros Dados Rejeitados");
    case 32:
        return QStringLiteral("32-Instrução Rejeitada");
    case 33:
        return QStringLiteral("33-Confirmação Pedido Alteração Outros Dados");
    case 34:
        return QStringLiteral("34-Retirado de Cartório e Manutenção Carteira");
    case 35:
        return QStringLiteral("35-Desagendamento do débito automático");
    case 68:
        return QStringLiteral("68-Acerto dos dados do rateio de Crédito");
    case 69:
        return QStringLiteral("69-Cancelamento dos dados do rateio");
    default:
        return QString();
    }
}

QString DescricaoMotivo(int codigo, QStringView campo)
{
    switch (codigo) {
    case 0:
        return QStringLiteral("00-Ocorrencia aceita");
    case 4:
        return QStringLiteral("04-Tarifa de protesto");
    case 8:
        return QStringLiteral("08-Tarifa de protesto");
    case 14:
        return QStringLiteral("14-Título protestado");
    case 15:
        return QStringLiteral("15-Título pago com cheque");
    case 16:
        return QStringLiteral("16-Título baixado pelo Banco por decurso Prazo");
    case 17:
        return QStringLiteral("17-Data de vencimento anterior a data de emissão");
    case 20:
        return QStringLiteral("20-Título baixado e transferido para desconto");
    case 21:
        return QStringLiteral("21-Espécie do Título inválido");
    case 24:
        return QStringLiteral("24-Data da emissão inválida");
    case 38:
        return QStringLiteral("38-Prazo para protesto inválido");
    case 39:
        return QStringLiteral("39-Pedido para protesto não permitido para título");
    case 43:
        return QStringLiteral("43-Prazo para baixa e devolução inválido");
    case 45:
        return QStringLiteral("45-Nome do Sacado inválido");
    case 46:
        return QStringLiteral("46-Tipo/num. de inscrição do Sacado inválidos");
    case 47:
        return QStringLiteral("47-Endereço do Sacado não informado");
    case 48:
        return QStringLiteral("48-CEP irregular");
    case 50:
        return QStringLiteral("50-CEP referente a Banco correspondente");
    case 53:
        return QStringLiteral("53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)");
    case 54:
        return QStringLiteral("54-Sacador/avalista não informado");
    case 63:
        return QStringLiteral("63-Titulo já cadastrado");
    case 67:
        return QStringLiteral("67-Débito automático agendado");
    case 68:
        return QStringLiteral("68-Débito não agendado - erro nos dados de remessa");
    case 69:
        return QStringLiteral("69-Débito não agendado - Sacado não consta no cadastro de autorizante");
    case 70:
        return QStringLiteral("70-Débito não agendado - Cedente não autorizado pelo Sacado");
    case 71:
        return QStringLiteral("71-Débito não agendado - Cedente não participa da modalidade de débito automático");
    case 72:
        return QStringLiteral("72-Débito não agendado - Código de moeda diferente de R$");
    case 73:
        return QStringLiteral("73-Débito não agendado - Data de vencimento inválida");
    case 75:
        return QStringLiteral("75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido");
    case 86:
        return QStringLiteral("86-Seu número do documento inválido");
    default:
        return campo.toString() + QStringLiteral("-Outros motivos");
    }
}

} // namespace bradesco

namespace {

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;
using R = cnab::Campo<TTitulo>;

QString codigoInscricao(TTipoInscricao tipo)
{
    return bancos::CodigoInscricao(tipo, u"01", u"02", u"03");
}

TTipoInscricao tipoInscricao(QStringView codigo)
{
    return bancos::InscricaoLida(codigo, u"01", u"02");
}

constexpr auto Header = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(C::num(27, 20, [](const Ctx& c) { return c.cedente().CodigoCedente; }),
                 C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }), C::num(77, 3, cnab::CodigoBanco),
                 C::alfa(80, 15, cnab::NomeBanco), C::ddmmaa(95, 6, cnab::DataArquivo), C::brancos(101, 8),
                 C::literal(109, 2, "MX"), C::num(111, 7, cnab::NumeroArquivo), C::brancos(118, 277),
                 C::num(395, 6, cnab::Sequencia)));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(C::literal(1, 1, "1"), C::zeros(2, 19), C::literal(21, 1, "0"),
                 C::num(22, 3, [](const Ctx& c) { return c.titulo.Carteira; }),
                 C::num(25, 5, [](const Ctx& c) { return c.conta().CodigoAgencia; }),
                 C::num(30, 7, [](const Ctx& c) { return c.conta().NumeroConta; }),
                 C::alfa(37, 1, [](const Ctx& c) { return c.conta().DigitoConta; }),
                 C::alfa(38, 25, [](const Ctx& c) { return c.titulo.SeuNumero; }), C::literal(63, 3, "000"),
                 C::literal(66, 5, "00000"), C::num(71, 11, [](const Ctx& c) { return c.titulo.NossoNumero; }),
                 C::num(82, 1, [](const Ctx& c) { return c.banco.CalcularDigitoNossoNumero(c.titulo); }),
                 C::zeros(83, 10), C::literal(93, 2, "2N"), C::brancos(95, 11), C::literal(106, 1, "0"),
                 C::brancos(107, 2),
                 C::texto(109, 2, [](const Ctx& c) { return *bradesco::CodigoMovimento(c.titulo.TipoOcorrencia); }),
                 C::alfa(111, 10, [](const Ctx& c) { return c.titulo.NumeroDocumento; })),
    bancos::VencimentoValor400,
    cnab::trecho(C::zeros(140, 8),
                 C::texto(148, 2, [](const Ctx& c) { return bradesco::CodigoEspecie(c.titulo.EspecieDocumento); }),
                 C::literal(150, 1, "N"), C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataDocumento; }),
                 C::texto(157, 4, [](const Ctx& c) { return bradesco::InstrucaoProtesto(c.titulo); }),
                 C::centavos(161, 13, [](const Ctx& c) { return c.titulo.ValorMoraJuros; }),
                 C::literal(174, 6, "000000"), C::zeros(180, 13), C::zeros(193, 13), C::zeros(206, 13),
                 C::texto(219, 2, [](const Ctx& c) { return codigoInscricao(c.sacado().TipoInscricao); }),
                 C::num(221, 14, [](const Ctx& c) { return c.sacado().NumeroCPFCGC; })),
    bancos::NomePagador400,
    cnab::trecho(C::alfa(275, 40,
                         [](const Ctx& c) {
                             const TEndereco& e = c.sacado().Endereco;
                             return QStringList{e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.Estado}.join(
                                 u' ');
                         }),
                 C::brancos(315, 12), C::numEsq(327, 8, [](const Ctx& c) { return c.sacado().Endereco.CEP; }),
                 C::alfa(335, 60, [](const Ctx& c) { return c.titulo.Instrucoes.join(QStringLiteral("\r\n")); })),
    bancos::SequenciaRemessa400);

constexpr auto& Trailer = bancos::TrailerRemessa400;

// The fields of a return detail. Amounts are whole cents; a field that is not
// a number refuses the line (and the engine drops the file).
constexpr auto DetalheRetorno = cnab::leitura<400>(
    R::alfa(2, 2, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.TipoInscricao = tipoInscricao(v.bruto()); }),
    R::alfa(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.texto(); }),
    R::alfa(22, 3, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::alfa(25, 5, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto(); }),
    R::alfa(30, 7, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto(); }),
    R::alfa(37, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto(); }),
    R::alfa(38, 25, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.texto(); }),
    R::alfa(71, 11, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
    R::alfa(109, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                const int codigo = int(v.inteiro());
                t.OcorrenciaOriginal = v.texto();
                t.DescricaoOcorrenciaOriginal = bradesco::DescricaoOcorrencia(codigo);
                t.TipoOcorrencia = bradesco::TipoOcorrenciaRetorno(codigo);
            }),
    R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(cnab::SeculoAno::Pivo69); }),
    R::alfa(117, 10, [](TTitulo& t, const cnab::Lido& v) { t.NumeroDocumento = v.texto(); }),
    R::ddmmaa(147, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataVencimento = v.data(cnab::SeculoAno::Sempre2000); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    R::centavos(176, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valor(); }),
    R::centavos(189, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrasDespesas = v.valor(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valor(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valor(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valor(); }),
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor(); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valor(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valor(); }),
    R::ddmmaa(296, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(cnab::SeculoAno::Pivo69); }),
    R::alfa(319, 2, [](TTitulo& t, const cnab::Lido& v) {
        if (v.bruto() == u"00")
            return;
        const int codigo = int(v.inteiro());
        t.MotivoRejeicaoComando = v.texto();
        t.DescricaoMotivoRejeicaoComando = bradesco::DescricaoMotivo(codigo, v.bruto());
    }));

} // namespace

TRegrasBradesco::TRegrasBradesco(QString codigo, QString nome, std::uint8_t imagem, QString localPagamento)
    : TBancoBase(std::move(codigo)), m_nome(std::move(nome)), m_imagem(imagem),
      m_localPagamento(std::move(localPagamento))
{}

QString TRegrasBradesco::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    const int r = Modulo11Resto(CampoN(t.Carteira, 2) + CampoN(t.NossoNumero, 11), 7);
    if (r == 0)
        return QStringLiteral("0");
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

void TRegrasBradesco::MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const
{
    // Formatted straight into the free field; the last position is "0".
    using namespace cnab::blocos;
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    EscreverFormatados(campo, NumEm<4>(c.CodigoAgencia), NumEm<2>(t.Carteira), NumEm<11>(t.NossoNumero),
                       NumEm<7>(c.NumeroConta), NumEm<1>(u"0"));
}

void TRegrasBradesco::FormatarBoleto(TTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                     QString&) const
{
    if (t.LocalPagamento == TTitulo::LocalPagamentoPadrao())
        t.LocalPagamento = m_localPagamento;
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    agenciaCodigoCedente =
        CampoN(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + CampoN(c.NumeroConta, 7) + u'-' + c.DigitoConta;
    nossoNumero = CampoN(t.Carteira, 2) + u'/' + CampoN(t.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoN(t.Carteira, 3);
}

bool TRegrasBradesco::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    if (remessa.LayoutArquivo == laCNAB240)
        throw ErroBoleto(
            QStringLiteral("A geração de arquivo de remessa para o %1 não está disponível para o layout laCNAB240")
                .arg(m_nome));
    if (remessa.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    bancos::EscreverRemessa400(remessa, *this, linhas, Header, Detalhe, Trailer, [this](const TTitulo& t) {
        ConferirTituloRemessa400(t, bradesco::CodigoMovimento(t.TipoOcorrencia));
        bancos::ConferirDigitosNossoNumero(t, 11); // the detail's 11 digits
    });
    return true;
}

bool TRegrasBradesco::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw mensagens::retornoVazio();
    const cnab::Linha header(linhas, 0);
    if (header.tamanho() == 240)
        throw ErroBoleto(
            QStringLiteral("A leitura de arquivo de retorno para o %1 não está disponível para o layout laCNAB240")
                .arg(m_nome));
    if (header.tamanho() != 400) {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroInvalido(header.tamanho());
    }
    remessa.LayoutArquivo = laCNAB400;
    bancos::ConferirCabecalhoRetorno400(remessa, header, *this);

    // The file's date and number settle nothing: unreadable, they leave the
    // file undated or unnumbered instead of refusing it.
    remessa.DataArquivo = bancos::DataCabecalho400(header, 95, cnab::Formato::DDMMAA);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(header, 109, 5);

    // Each title starts empty but for the beneficiary's bank and name.
    const TTitulo base = bancos::TituloBaseRetorno400(header, Codigo());
    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        cnab::Ler(DetalheRetorno, linha, remessa.Titulos.AdicionarCopia(base));
    });
    return true;
}
