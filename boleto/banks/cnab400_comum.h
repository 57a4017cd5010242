// What the banks' CNAB 400 files share: the remittance loop (header, each
// title checked then written, trailer) and, for the return, the header's
// checks, the title every detail starts from and the walk over the details;
// and the runs of fields several banks write byte for byte (the header's
// opening, the detail's amounts, dates and payer blocks, the trailer), which
// each bank joins into its own records. Everything else stays with the bank.
#pragma once

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/mensagens_banco.h"

#include <array>
#include <cstddef>
#include <functional>

namespace bancos {

// Runs of fields the banks' CNAB 400 remittances share byte for byte, declared
// once and joined into each bank's records (cnab::juntar).
using Campo400 = cnab::Campo<cnab::ContextoRemessa>;
// Header 1-26: "01REMESSA01", then "COBRANCA" blank-filled to 15.
inline constexpr auto InicioCabecalhoRemessa400 =
    cnab::trecho(Campo400::literal(1, 11, "01REMESSA01"), Campo400::literal(12, 15, "COBRANCA       "));
// 395-400: the line's number in the file, closing every record.
inline constexpr auto SequenciaRemessa400 = cnab::trecho(Campo400::num(395, 6, cnab::Sequencia));
// Fragments joined into one longer fragment, in order (for a run a bank's
// records share among themselves, built partly from the common fragments).
template <std::size_t... N>
constexpr auto Emendar400(const std::array<Campo400, N>&... trechos)
{
    std::array<Campo400, (N + ...)> campos{};
    std::size_t k = 0;
    auto copiar = [&](const auto& t) {
        for (const auto& c : t)
            campos[k++] = c;
    };
    (copiar(trechos), ...);
    return campos;
}

// Detail fragments several banks write byte for byte. A bank whose field
// differs in any way (width, fill, value) keeps its own run there.

// 121-139: due date (DDMMAA) and the title's amount in cents.
inline constexpr auto VencimentoValor400 =
    cnab::trecho(Campo400::ddmmaa(121, 6, [](const cnab::ContextoRemessa& c) { return c.titulo.DataVencimento; }),
                 Campo400::centavos(127, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorDocumento; }));
// 150-156: acceptance ("A" when accepted, else "N") and the issue date.
inline constexpr auto AceiteEmissao400 = cnab::trecho(
    Campo400::alfa(150, 1,
                   [](const cnab::ContextoRemessa& c) {
                       return c.titulo.AceiteDocumento == adSim ? QStringLiteral("A") : QStringLiteral("N");
                   }),
    Campo400::ddmmaa(151, 6, [](const cnab::ContextoRemessa& c) { return c.titulo.DataDocumento; }));
// 161-179: interest per day and the discount's date.
inline constexpr auto JurosDataDesconto400 =
    cnab::trecho(Campo400::centavos(161, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorMoraJuros; }),
                 Campo400::ddmmaa(174, 6, [](const cnab::ContextoRemessa& c) { return c.titulo.DataDesconto; }));
// 180-218: discount, IOF and rebate, in cents.
inline constexpr auto DescontoIOFAbatimento400 =
    cnab::trecho(Campo400::centavos(180, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorDesconto; }),
                 Campo400::centavos(193, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorIOF; }),
                 Campo400::centavos(206, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorAbatimento; }));
// 219-234: the payer's inscription type ("01" CPF, "02" CNPJ, "03" other) and number.
inline constexpr auto InscricaoPagador400 =
    cnab::trecho(Campo400::num(219, 2,
                               [](const cnab::ContextoRemessa& c) {
                                   return bancos::CodigoInscricao(c.sacado().TipoInscricao, u"01", u"02", u"03");
                               }),
                 Campo400::num(221, 14, [](const cnab::ContextoRemessa& c) { return c.sacado().NumeroCPFCGC; }));
// 235-274: the payer's name in 40 positions.
inline constexpr auto NomePagador400 =
    cnab::trecho(Campo400::alfa(235, 40, [](const cnab::ContextoRemessa& c) { return c.sacado().Nome; }));
// 235-326 where name and address get 37 positions each: name, 3 blanks,
// street/number/complement, 15 blanks.
inline constexpr auto NomeEnderecoCurtos400 = cnab::trecho(
    Campo400::alfa(235, 37, [](const cnab::ContextoRemessa& c) { return c.sacado().Nome; }), Campo400::brancos(272, 3),
    Campo400::alfa(275, 37, [](const cnab::ContextoRemessa& c) { return bancos::EnderecoSacado(c.sacado().Endereco); }),
    Campo400::brancos(312, 15));
// 275-326: street/number/complement in 40 positions, then the district in 12.
inline constexpr auto EnderecoBairro400 = cnab::trecho(
    Campo400::alfa(275, 40, [](const cnab::ContextoRemessa& c) { return bancos::EnderecoSacado(c.sacado().Endereco); }),
    Campo400::alfa(315, 12, [](const cnab::ContextoRemessa& c) { return c.sacado().Endereco.Bairro; }));
// 327-351: CEP (digits, left-aligned), city, state (right-aligned).
inline constexpr auto CepCidadeUF400 = cnab::trecho(
    Campo400::numEsq(327, 8, [](const cnab::ContextoRemessa& c) { return QString(c.sacado().Endereco.CEP); }),
    Campo400::alfa(335, 15, [](const cnab::ContextoRemessa& c) { return c.sacado().Endereco.Cidade; }),
    Campo400::alfaDir(350, 2, [](const cnab::ContextoRemessa& c) { return QString(c.sacado().Endereco.Estado); }));

// The trailer of most banks: "9", blanks, the line's number.
inline constexpr auto TrailerRemessa400 =
    cnab::juntar<400>(cnab::trecho(Campo400::literal(1, 1, "9"), Campo400::brancos(2, 393)), SequenciaRemessa400);

// Writes the remittance of remessa.Titulos: `cabecalho` (with the first
// title), then for each title `conferir(titulo)` (the bank's refusals, which
// throw) and `detalhe`, then `trailer` (with the first title). An empty list
// is refused ("Não há títulos para gerar remessa") before `linhas` is touched.
template <class Cabecalho, class Detalhe, class Trailer, class Conferir>
void EscreverRemessa400(const TRemessa& remessa, const TBancoBase& banco, cnab::LinhasRemessa linhas,
                        const Cabecalho& cabecalho, const Detalhe& detalhe, const Trailer& trailer, Conferir&& conferir)
{
    const TTituloList& titulos = remessa.Titulos;
    if (titulos.isEmpty())
        throw mensagens::semTitulosParaRemessa();
    cnab::SaidaRemessa saida(remessa, banco, linhas);
    saida.escrever(cabecalho, titulos.Titulo(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Titulo(i);
        conferir(t);
        saida.escrever(detalhe, t, i);
    }
    saida.escrever(trailer, titulos.Titulo(0));
}

// The header of a CNAB 400 return, its size already checked: it must hold
// "02RETORNO01COBRANCA" from position 1, the service with or without its
// cedilla (cabecalho_retorno400.h) (else "<file> não é um arquivo de
// retorno de cobrança" followed by `complemento`) and the bank's code at 77-79
// (else "Este não é um retorno de cobrança do banco <code> - <name>").
void ConferirCabecalhoRetorno400(const TRemessa& remessa, const cnab::Linha& header, const TBancoBase& banco,
                                 const QString& complemento = {});

// Header fields the settlement does not need (the file's number and date):
// read when they read, 0 or no date when blank or not a number/date, so that
// they never refuse the file.
int NumeroCabecalho400(const cnab::Linha& header, int inicio, int largura);
QDateTime DataCabecalho400(const cnab::Linha& header, int inicio, cnab::Formato formato);

// The title each detail of the return starts from: the bank `codigo` and the
// beneficiary's name of the header (47-76, trimmed).
TTitulo TituloBaseRetorno400(const cnab::Linha& header, const QString& codigo);

// A field of two-digit codes (a detail's reasons): each code is a number or
// blanks; anything else refuses the line at that code.
void ConferirCodigosDoisDigitos(const cnab::Linha& linha, int inicio, int largura);

// An occurrence or reason code of a detail: blanks are "no code" (-1);
// anything else must be a whole number, or the line is refused at the field.
int CodigoLido(const cnab::Lido& v);

// Hands `f` each detail of a CNAB 400 return: the lines between the header
// and the last line that hold "1" at position 1.
void PercorrerDetalhes400(const cnab::LinhasRetorno& linhas, const std::function<void(const cnab::Linha&)>& f);

} // namespace bancos
