// Banco do Brasil's CNAB 400 remittance and return.
#include "boleto/banks/banco001.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/tabelas001.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"

namespace {

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;
using R = cnab::Campo<TTitulo>;

constexpr auto Header = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(C::alfaDir(27, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }),
                 C::alfaDir(31, 1, [](const Ctx& c) { return c.conta().DigitoAgencia; }),
                 C::num(32, 8, [](const Ctx& c) { return c.cedente().CodigoCedente; }),
                 C::num(40, 1, [](const Ctx& c) { return c.cedente().DigitoCodigoCedente; }),
                 C::literal(41, 6, "000000"), C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }),
                 C::num(77, 3, cnab::CodigoBanco), C::literal(80, 15, "BANCODOBRASIL  "),
                 C::ddmmaa(95, 6, cnab::DataArquivo), C::num(101, 7, cnab::NumeroArquivo), C::brancos(108, 22),
                 C::num(130, 7, [](const Ctx& c) { return c.conta().Convenio; }), C::brancos(137, 258),
                 C::literal(395, 6, "000001")));

// The carteira's variation, as the CNAB 240 headers declare it.
QString variacao(const Ctx& c)
{
    return TBanco001::CarteiraLida(c.titulo).Variacao;
}

// What both kinds of detail write at the same positions: the beneficiary
// (2-31) and everything from the carteira on (107-400).
constexpr auto Beneficiario = cnab::trecho(
    C::num(2, 2, [](const Ctx& c) { return bancos::CodigoInscricao(c.cedente().TipoInscricao, u"01", u"02", u"03"); }),
    C::num(4, 14, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }),
    C::num(18, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }),
    C::num(22, 1, [](const Ctx& c) { return c.conta().DigitoAgencia; }),
    C::num(23, 8, [](const Ctx& c) { return c.cedente().CodigoCedente; }),
    C::num(31, 1, [](const Ctx& c) { return c.cedente().DigitoCodigoCedente; }));

constexpr auto Movimento = cnab::trecho(
    C::alfa(107, 2, [](const Ctx& c) { return TBanco001::CarteiraLida(c.titulo).Carteira; }),
    C::num(109, 2,
           [](const Ctx& c) { return tabelas001::CodigoMovimento400(c.titulo.TipoOcorrencia).value_or(QString()); }),
    C::alfa(111, 10, [](const Ctx& c) { return c.titulo.NumeroDocumento; }));

constexpr auto Especie = cnab::trecho(
    C::num(140, 3, [](const Ctx& c) { return CodigoBancoFormatado(c.titulo.Cedente.ContaBancaria.Banco.Codigo()); }),
    C::literal(143, 5, "00000"),
    C::num(148, 2, [](const Ctx& c) { return tabelas001::CodigoEspecie400(c.titulo.EspecieDocumento); }));

constexpr auto Protesto =
    cnab::trecho(C::num(157, 2, [](const Ctx& c) { return bancos::DiasProtesto(c.titulo, 99); }),
                 C::texto(159, 2, [](const Ctx& c) { return bancos::TemProtesto(c.titulo) ? "01" : "00"; }));

// 235-274: the payer's name in 37 positions and 3 blanks.
constexpr auto NomePagador = cnab::trecho(C::alfa(235, 37, [](const Ctx& c) { return c.sacado().Nome; }),
                                          C::brancos(272, 3));

// 107-400, the same in both kinds of detail: the payer's address in 40
// positions at 275-314 and the district in 12 at 315-326.
constexpr auto Cobranca = bancos::Emendar400(
    Movimento, bancos::VencimentoValor400, Especie, bancos::AceiteEmissao400, Protesto, bancos::JurosDataDesconto400,
    bancos::DescontoIOFAbatimento400, bancos::InscricaoPagador400, NomePagador, bancos::EnderecoBairro400,
    bancos::CepCidadeUF400, cnab::trecho(C::brancos(352, 43)), bancos::SequenciaRemessa400);

// Type "7" (7-digit agreements): agreement 32-38 and 64-70, nosso número 71-80
// (the slip's 17 digits at 64-80); the title's prefix (89-91) blank; the
// carteira's variation at 92-94.
constexpr auto Detalhe7 = cnab::juntar<400>(
    cnab::trecho(C::literal(1, 1, "7")), Beneficiario,
    cnab::trecho(C::num(32, 7, [](const Ctx& c) { return c.conta().Convenio; }),
                 C::alfa(39, 25, [](const Ctx& c) { return c.titulo.NumeroDocumento; }),
                 C::num(64, 7, [](const Ctx& c) { return c.conta().Convenio; }),
                 C::num(71, 10, [](const Ctx& c) { return c.titulo.NossoNumero; }), C::literal(81, 4, "0000"),
                 C::brancos(85, 7), C::num(92, 3, [](const Ctx& c) { return variacao(c); }),
                 C::literal(95, 7, "0000000"), C::brancos(102, 5)),
    Cobranca);

// Type "1" (agreements of 4 or 6 digits), where the return reads it: the
// agreement at 32-37, the barcode's nosso-número block at 63-73 and its check
// digit at 74; then instalment and value group ("0000"), the prefix, the
// variation (86-88), the deposit account and the batch number as type 7 has
// them (the prefix, 83-85, blank).
constexpr auto Detalhe1 = cnab::juntar<400>(
    cnab::trecho(C::literal(1, 1, "1")), Beneficiario,
    cnab::trecho(C::num(32, 6, [](const Ctx& c) { return c.conta().Convenio; }),
                 C::alfa(38, 25, [](const Ctx& c) { return c.titulo.NumeroDocumento; }),
                 C::num(63, 11, [](const Ctx& c) { return TBanco001::BlocoNossoNumero(c.titulo); }),
                 C::num(74, 1, [](const Ctx& c) { return c.titulo.DigitoNossoNumero(); }), C::literal(75, 4, "0000"),
                 C::brancos(79, 7), C::num(86, 3, [](const Ctx& c) { return variacao(c); }),
                 C::literal(89, 7, "0000000"), C::brancos(96, 11)),
    Cobranca);

constexpr auto& Trailer = bancos::TrailerRemessa400;

// ----- Return -----

void ocorrencia(TTitulo& t, const cnab::Lido& v)
{
    t.OcorrenciaOriginal = v.texto();
    t.DescricaoOcorrenciaOriginal = tabelas001::VerificaOcorrenciaOriginal(v.bruto());
    t.TipoOcorrencia = tabelas001::TipoOcorrenciaRetorno400(int(v.inteiro()));
}

void motivo(TTitulo& t, const cnab::Lido& v)
{
    t.MotivoRejeicaoComando = v.texto();
    t.DescricaoMotivoRejeicaoComando = tabelas001::VerificaMotivoRejeicaoComando(v.bruto());
}

// The fields both kinds of detail carry at the same positions.
constexpr auto LeituraComum = cnab::leitura<400>(
    R::num(2, 2,
           [](TTitulo& t, const cnab::Lido& v) {
               t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
           }),
    R::num(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.texto(); }),
    R::num(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto(); }),
    R::alfa(22, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoAgencia = v.texto(); }),
    R::num(23, 8, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.NumeroConta = v.texto(); }),
    R::alfa(31, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.texto(); }),
    R::alfa(81, 2, [](TTitulo& t, const cnab::Lido& v) { motivo(t, v); }),
    R::alfa(107, 2, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::num(109, 2, [](TTitulo& t, const cnab::Lido& v) { ocorrencia(t, v); }),
    R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = t.DataCredito = v.data(); }),
    R::alfa(117, 10, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = t.NumeroDocumento = v.texto(); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    // The day the bank credits the amount, usually days after the occurrence:
    // what the settlement records. A return that leaves it blank or zero
    // keeps the occurrence date.
    R::ddmmaa(176, 6,
              [](TTitulo& t, const cnab::Lido& v) {
                  if (!v.vazio())
                      t.DataCredito = v.data();
              }),
    R::centavos(182, 7, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valor(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valor(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valor(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valor(); }),
    // The amount the payer paid: what the settlement records.
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor(); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valor(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valor(); }),
    R::alfa(347, 30, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.Nome = v.texto(); }));

// Type "7" (7-digit agreements): agreement 64-70, nosso número 71-80.
constexpr auto LeituraTipo7 = cnab::leitura<400>(
    R::num(64, 7, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.Convenio = v.texto(); }),
    R::num(71, 10, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }));

} // namespace

bool TBanco001::GerarRemessaCnab400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    const TTituloList& titulos = remessa.Titulos;
    if (titulos.isEmpty())
        throw mensagens::semTitulosParaRemessa();
    cnab::SaidaRemessa saida(remessa, *this, linhas);
    saida.escrever(Header, titulos.Titulo(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Titulo(i);
        ConferirTituloRemessa400(t, tabelas001::CodigoMovimento400(t.TipoOcorrencia));
        bancos::DiasProtesto(t, 99);
        if (t.Cedente.ContaBancaria.Convenio.trimmed().size() >= 7) {
            bancos::ConferirDigitosNossoNumero(t, 10);
            saida.escrever(Detalhe7, t, i);
        } else {
            bancos::ConferirDigitosNossoNumero(t, LarguraNossoNumeroDoBloco(t));
            saida.escrever(Detalhe1, t, i);
        }
    }
    saida.escrever(Trailer, titulos.Titulo(0));
    return true;
}

void TBanco001::LerRetornoCnab400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw mensagens::retornoVazio();
    const cnab::Linha header(linhas, 0);
    if (header.tamanho() != 400) {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroDiferente(400, header.tamanho());
    }
    remessa.LayoutArquivo = laCNAB400;
    bancos::ConferirCabecalhoRetorno400(remessa, header, *this, QStringLiteral(" com layout CNAB400"));

    const TTitulo base = bancos::TituloBaseRetorno400(header, Codigo());
    // The file's date and number settle nothing: unreadable, they leave the
    // file undated or unnumbered instead of refusing it.
    remessa.DataArquivo = bancos::DataCabecalho400(header, 95, cnab::Formato::DDMMAA);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(header, 101, 7);

    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const cnab::Linha linha(linhas, i);
        const QChar tipo = linha.em(1);
        if (tipo != u'7' && tipo != u'1')
            continue;
        TTitulo& t = remessa.Titulos.AdicionarCopia(base);
        cnab::Ler(LeituraComum, linha, t);
        if (tipo == u'7') {
            cnab::Ler(LeituraTipo7, linha, t);
        } else {
            // Type "1" (agreements of 4 and 6 digits): agreement 32-37, the
            // barcode's nosso-número block 63-73, its check digit at 74.
            const cnab::Lido convenio = linha.campo(32, 6, cnab::Formato::N);
            convenio.inteiro(); // digits only
            t.Cedente.ContaBancaria.Convenio = convenio.texto();
            const cnab::Lido bloco = linha.campo(63, 11, cnab::Formato::N);
            bloco.inteiro();
            t.NossoNumero = NossoNumeroDoBloco(bloco.bruto(), convenio.bruto(), t.Carteira);
        }
    }
}
