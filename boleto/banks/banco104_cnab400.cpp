// Caixa Econômica Federal's CNAB 400 remittance and return, in the SIGCB
// layout: the beneficiary is named by its six-digit code beside the agency
// (no account), and the detail registers the nosso número as the slip and the
// CNAB 240 files carry it, the modality (the prefix "14" or "24") and the
// fifteen digits at 57-73.
#include "boleto/banks/banco104.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/tabelas104.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"

namespace {

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;
using R = cnab::Campo<TTitulo>;

// The beneficiary code N(6), refused when longer.
QString codigo(const Ctx& c)
{
    return static_cast<const TBanco104&>(c.banco).CodigoNoArquivo(c.cedente());
}

constexpr auto Header = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(C::num(27, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }),
                 C::num(31, 6, [](const Ctx& c) { return codigo(c); }), C::brancos(37, 10),
                 C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }), C::num(77, 3, cnab::CodigoBanco),
                 C::alfa(80, 15, [](const Ctx&) { return "C ECON FEDERAL"; }), C::ddmmaa(95, 6, cnab::DataArquivo),
                 C::brancos(101, 289), C::num(390, 5, cnab::NumeroArquivo), C::literal(395, 6, "000001")));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(
        C::literal(1, 1, "1"),
        C::num(2, 2,
               [](const Ctx& c) { return bancos::CodigoInscricao(c.cedente().TipoInscricao, u"01", u"02", u"03"); }),
        C::num(4, 14, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }),
        C::num(18, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }),
        C::num(22, 6, [](const Ctx& c) { return codigo(c); }),
        // "2": the beneficiary issues the slip; "0": and delivers it; "00":
        // no rate of permanence commission.
        C::literal(28, 4, "2000"), C::alfa(32, 25, [](const Ctx& c) { return c.titulo.SeuNumero; }),
        C::num(57, 2, [](const Ctx& c) { return TBanco104::Prefixo(c.titulo); }),
        C::num(59, 15, [](const Ctx& c) { return c.titulo.NossoNumero; }), C::brancos(74, 3),
        C::alfa(77, 30, [](const Ctx& c) { return c.titulo.Instrucoes.join(QStringLiteral("\r\n")); }),
        C::num(107, 2, [](const Ctx& c) { return c.titulo.Carteira; }), C::literal(109, 2, "01"),
        C::alfa(111, 10, [](const Ctx& c) { return c.titulo.SeuNumero; })),
    bancos::VencimentoValor400,
    cnab::trecho(
        C::num(140, 3,
               [](const Ctx& c) { return CodigoBancoFormatado(c.titulo.Cedente.ContaBancaria.Banco.Codigo()); }),
        C::literal(143, 5, "00000"), C::literal(148, 2, "09"), C::literal(150, 1, "N"),
        C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataDocumento; }), C::brancos(157, 4), C::zeros(161, 58)),
    bancos::InscricaoPagador400, bancos::NomePagador400, bancos::EnderecoBairro400, bancos::CepCidadeUF400,
    cnab::trecho(C::zeros(352, 16), C::brancos(368, 22), C::literal(390, 5, "00001")), bancos::SequenciaRemessa400);

constexpr auto& Trailer = bancos::TrailerRemessa400;

constexpr auto LeituraDetalhe = cnab::leitura<400>(
    R::num(2, 2,
           [](TTitulo& t, const cnab::Lido& v) {
               t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
           }),
    R::num(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.texto(); }),
    R::num(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto(); }),
    R::num(22, 6, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.CodigoCedente = v.texto(); }),
    R::alfa(32, 25, [](TTitulo& t, const cnab::Lido& v) { t.NumeroDocumento = v.texto(); }),
    // Where the remittance registered it: the modality at 57-58, then the
    // fifteen digits at 59-73, read as the CNAB 240 return reads them.
    R::num(59, 15, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
    R::alfa(107, 2, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::num(109, 2,
           [](TTitulo& t, const cnab::Lido& v) {
               t.OcorrenciaOriginal = v.texto();
               t.TipoOcorrencia = tabelas104::TipoOcorrenciaRetorno400(int(v.inteiro()));
           }),
    R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valorOuZero(); }),
    R::centavos(176, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valorOuZero(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valorOuZero(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valorOuZero(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valorOuZero(); }),
    // The amount the payer paid: what the settlement records (blanks refuse).
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor(); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valorOuZero(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valorOuZero(); }),
    R::ddmmaa(294, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(); }));

} // namespace

bool TBanco104::GerarRemessaCnab400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    // The layout writes registration ("01" at 109-110) and nothing else: any
    // other instruction is refused as the other CNAB 400 banks refuse a
    // movement they have no code for, instead of registering the title again.
    bancos::EscreverRemessa400(remessa, *this, linhas, Header, Detalhe, Trailer, [this](const TTitulo& t) {
        ConferirTituloRemessa400(
            t, t.TipoOcorrencia == toRemessaRegistrar ? std::optional<QString>(QStringLiteral("01")) : std::nullopt);
        bancos::ConferirDigitosNossoNumero(t, 15);
    });
    return true;
}

void TBanco104::LerRetornoCnab400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.size() < 3)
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
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(header, 390, 5);

    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        TTitulo& t = remessa.Titulos.AdicionarCopia(base);
        cnab::Ler(LeituraDetalhe, linha, t);
        if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
            const cnab::Lido motivo = linha.campo(80, 3, cnab::Formato::N);
            motivo.inteiro(); // a reason that is no number refuses the line
            t.MotivoRejeicaoComando = tabelas104::MotivoRejeicaoCnab400(motivo.bruto());
        }
    });
}
