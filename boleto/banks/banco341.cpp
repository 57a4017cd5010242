#include "boleto/banks/banco341.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/tabelas341.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"

#include <optional>

namespace {

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;
using R = cnab::Campo<TTitulo>;

constexpr febraban::LinhaMovimento Movimentos[] = {
    {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

// The indicated and rural variants share their kind's code.
constexpr febraban::LinhaEspecie Especies[] = {
    {edDuplicataMercantilIndicacao, "01"},
    {edNotaPromissoriaRural, "02"},
    {edMensalidadeEscolar, "04"},
    {edContrato, "06"},
    {edCosseguros, "07"},
    {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"},
    {edNotaDebito, "13"},
};

std::optional<QString> codigoMovimento(TTipoOcorrencia tipo)
{
    return febraban::MovimentoDaTabela(Movimentos, tipo);
}

QString codigoEspecie(TEspecieDocumento especie)
{
    return febraban::EspecieDaTabela(Especies, especie);
}

constexpr auto Header = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(C::num(27, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }), C::literal(31, 2, "00"),
                 C::num(33, 5, [](const Ctx& c) { return c.conta().NumeroConta; }),
                 C::alfa(38, 1, [](const Ctx& c) { return c.conta().DigitoConta; }), C::brancos(39, 8),
                 C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }), C::num(77, 3, cnab::CodigoBanco),
                 C::alfa(80, 15, cnab::NomeBanco), C::ddmmaa(95, 6, cnab::DataArquivo), C::brancos(101, 294),
                 C::literal(395, 6, "000001")));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(
        C::literal(1, 1, "1"),
        C::num(2, 2,
               [](const Ctx& c) { return bancos::CodigoInscricao(c.cedente().TipoInscricao, u"01", u"02", u"03"); }),
        C::num(4, 14, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }),
        C::num(18, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }), C::literal(22, 2, "00"),
        C::num(24, 5, [](const Ctx& c) { return c.conta().NumeroConta; }),
        C::alfa(29, 1, [](const Ctx& c) { return c.conta().DigitoConta; }), C::brancos(30, 8),
        C::alfa(38, 25, [](const Ctx& c) { return c.titulo.SeuNumero; }),
        C::num(63, 8, [](const Ctx& c) { return c.titulo.NossoNumero; }), C::zeros(71, 13),
        C::num(84, 3, [](const Ctx& c) { return c.titulo.Carteira; }), C::brancos(87, 21), C::literal(108, 1, "I"),
        C::texto(109, 2, [](const Ctx& c) { return codigoMovimento(c.titulo.TipoOcorrencia).value_or(QString()); }),
        C::alfa(111, 10, [](const Ctx& c) { return c.titulo.NumeroDocumento; })),
    bancos::VencimentoValor400,
    cnab::trecho(
        C::num(140, 3,
               [](const Ctx& c) { return CodigoBancoFormatado(c.titulo.Cedente.ContaBancaria.Banco.Codigo()); }),
        C::literal(143, 5, "00000"),
        C::texto(148, 2, [](const Ctx& c) { return codigoEspecie(c.titulo.EspecieDocumento); }),
        C::texto(150, 1, [](const Ctx& c) { return c.titulo.AceiteDocumento == adSim ? "A" : "N"; }),
        C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataDocumento; }), C::literal(157, 4, "0000")),
    bancos::JurosDataDesconto400, bancos::DescontoIOFAbatimento400, bancos::InscricaoPagador400,
    cnab::trecho(C::alfa(235, 30, [](const Ctx& c) { return c.sacado().Nome; }), C::brancos(265, 10)),
    bancos::EnderecoBairro400, bancos::CepCidadeUF400,
    cnab::trecho(C::brancos(352, 34), C::literal(386, 8, "00000000"), C::brancos(394, 1)), bancos::SequenciaRemessa400);

constexpr auto& Trailer = bancos::TrailerRemessa400;

constexpr auto LeituraDetalhe = cnab::leitura<400>(
    R::num(2, 2,
           [](TTitulo& t, const cnab::Lido& v) {
               t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
           }),
    R::num(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.texto(); }),
    R::num(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto(); }),
    R::num(24, 5,
           [](TTitulo& t, const cnab::Lido& v) {
               t.Cedente.ContaBancaria.NumeroConta = t.Cedente.CodigoCedente = v.texto();
           }),
    R::alfa(29, 1,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.ContaBancaria.DigitoConta = t.Cedente.DigitoCodigoCedente = v.texto();
            }),
    R::alfa(38, 25, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.texto(); }),
    // Where the remittance registered it: 63-70.
    R::num(63, 8, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
    R::alfa(108, 1, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::num(109, 2,
           [](TTitulo& t, const cnab::Lido& v) {
               t.OcorrenciaOriginal = v.texto();
               t.DescricaoOcorrenciaOriginal = tabelas341::VerificaOcorrenciaOriginal(v.bruto());
               t.TipoOcorrencia = tabelas341::TipoOcorrenciaRetorno400(int(v.inteiro()));
           }),
    R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(); }),
    R::ddmmaa(147, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataVencimento = v.data(); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    R::alfa(174, 2,
            [](TTitulo& t, const cnab::Lido& v) { t.EspecieDocumento = tabelas341::EspecieRetorno400(v.bruto()); }),
    R::centavos(176, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valor(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valor(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valor(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valor(); }),
    // The amount paid: the principal credited plus the collection fee the
    // bank kept (read above, at 176-188).
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor() + t.ValorDespesaCobranca; }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valor(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valorOuZero(); }),
    R::ddmmaa(296, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(); }),
    R::alfa(325, 30,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Sacado.TipoInscricao = tiOutro;
                t.Sacado.Nome = v.texto();
            }),
    R::alfa(378, 8, [](TTitulo& t, const cnab::Lido& v) {
        t.MotivoRejeicaoComando = v.texto();
        t.DescricaoMotivoRejeicaoComando = tabelas341::VerificaMotivoRejeicaoComando(v.bruto());
    }));

} // namespace

QString TBanco341::GetNomeBanco() const
{
    return QStringLiteral("Banco Itaú S.A.");
}

std::uint8_t TBanco341::GetImagem() const
{
    return 10;
}

QString TBanco341::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    const TContaBancaria& conta = t.Cedente.ContaBancaria;
    return Modulo10(CampoN(conta.CodigoAgencia, 4) + CampoN(conta.NumeroConta, 5) + CampoN(t.Carteira, 3) +
                    CampoN(t.NossoNumero, 8));
}

void TBanco341::MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const
{
    const TContaBancaria& conta = t.Cedente.ContaBancaria;
    using namespace cnab::blocos;
    const cnab::Bloco<9> agenciaConta = Num<4>(conta.CodigoAgencia) + Num<5>(conta.NumeroConta);
    campo << (Num<3>(t.Carteira) + Num<8>(t.NossoNumero)).vista() << CalcularDigitoNossoNumero(t)
          << agenciaConta.vista() << QChar(char16_t(u'0' + Modulo10Numero(agenciaConta.vista()))) << u"000";
}

void TBanco341::FormatarBoleto(TTitulo& t, QString& agenciaCodigo, QString& nossoNumero, QString& carteira,
                               QString& especie) const
{
    agenciaCodigo = CampoN(t.Cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + CampoN(t.Cedente.CodigoCedente, 5) +
                    u'-' + t.Cedente.DigitoCodigoCedente;
    nossoNumero = CampoN(t.Carteira, 3) + u'/' + CampoN(t.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoN(t.Carteira, 3);
    especie = febraban::SiglaEspecieDocumento(t.EspecieDocumento);
}

bool TBanco341::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    if (!RemessaSomenteCnab400(remessa))
        return false;
    return GerarRemessaCNAB400(remessa, linhas);
}

bool TBanco341::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    AbrirRetornoSomenteCnab400(remessa, linhas);
    return LerRetornoCNAB400(remessa, linhas);
}

bool TBanco341::GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    bancos::EscreverRemessa400(remessa, *this, linhas, Header, Detalhe, Trailer, [this](const TTitulo& t) {
        ConferirTituloRemessa400(t, codigoMovimento(t.TipoOcorrencia));
    });
    return true;
}

// Reached through LerRetorno, which has checked the lines' size.
bool TBanco341::LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    const cnab::Linha header(linhas, 0);
    bancos::ConferirCabecalhoRetorno400(remessa, header, *this);

    const TTitulo base = bancos::TituloBaseRetorno400(header, Codigo());
    // The file's date and number settle nothing: unreadable, they leave the
    // file undated or unnumbered instead of refusing it.
    remessa.DataArquivo = bancos::DataCabecalho400(header, 95, cnab::Formato::DDMMAA);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(header, 109, 5);

    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        bancos::ConferirCodigosDoisDigitos(linha, 378, 8); // the reason codes
        cnab::Ler(LeituraDetalhe, linha, remessa.Titulos.AdicionarCopia(base));
    });
    return true;
}

NIVO_REGISTRAR_BANCO(341, TBanco341)
