#include "boleto/banks/banco748_cnab400.h"

#include "boleto/banks/banco748.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/tabelas001.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/remessa.h"

namespace {

using C = cnab::Campo<cnab::ContextoRemessa>;
using Ctx = cnab::ContextoRemessa;

// The context the layout's records are written with: the remittance's, and the
// layout (for the name of the header).
struct Contexto748 : cnab::ContextoRemessa {
    const TLayoutRemessa748& layout;
};

constexpr auto codigoCedente = [](const Ctx& c) { return c.cedente().CodigoCedente; };
constexpr auto bancoDoTitulo = [](const Ctx& c) { return c.conta().Banco.Codigo(); };

// Header: "REMESSA", "COBRANCA", the beneficiary's code at the cooperative
// (5 digits) and its CPF/CNPJ (14 digits), the bank, the file's date
// (YYYYMMDD) and number, and the layout's version "2.00".
constexpr auto Cabecalho = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(
        C::num(27, 5, codigoCedente), C::num(32, 14, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }),
        C::brancos(46, 31), C::num(77, 3, bancoDoTitulo),
        // Only TLayoutRemessa748::GerarRemessaCNAB400 writes this record, with its
        // own context.
        C::alfa(80, 15, [](const Ctx& c) { return static_cast<const Contexto748&>(c).layout.NomeNoCabecalho(); }),
        C::aaaammdd(95, 8, [](const Ctx& c) { return c.titulo.DataProcessamento; }), C::brancos(103, 8),
        C::num(111, 7, cnab::NumeroArquivo), C::brancos(118, 273), C::literal(391, 4, "2.00")),
    bancos::SequenciaRemessa400);

// The detail. Of what the title holds, the beneficiary's name, agency and
// inscription, the carteira, the IOF and the payer's district, city and state
// have no field in this record and are not written.
constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(
        C::literal(1, 1, "1"),
        // "A": registered collection; "A": simple wallet; "A": the normal slip
        // (not a booklet).
        C::literal(2, 3, "AAA"), C::brancos(5, 12),
        // "A": reais; "A": the discount is an amount; "A": the interest is an
        // amount.
        C::literal(17, 3, "AAA"), C::brancos(20, 28),
        // The bank's nosso número, as the slip prints it and the return gives it
        // back at the same positions: year, byte, sequence and check digit.
        C::num(48, 9, [](const Ctx& c) { return TBanco748::NossoNumeroDoBanco(c.titulo); }), C::brancos(57, 6),
        C::aaaammdd(63, 8, cnab::DataArquivo), C::brancos(71, 1),
        // "N": the bank does not post the slip to the payer.
        C::literal(72, 1, "N"), C::brancos(73, 1),
        // Who prints the slip: "A" the bank, "B" the beneficiary.
        C::alfa(74, 1,
                [](const Ctx& c) {
                    const TEmissaoBoleto e = c.titulo.EmissaoBoleto;
                    return e == ebBancoEmite || e == ebBancoReemite ? QStringLiteral("A") : QStringLiteral("B");
                }),
        C::brancos(75, 8),
        // No discount per day of early payment and no fine: the title holds
        // neither.
        C::zeros(83, 10), C::zeros(93, 4), C::brancos(97, 12),
        C::num(109, 2,
               [](const Ctx& c) { return banco748::CodigoMovimento(c.titulo.TipoOcorrencia).value_or(QString()); }),
        C::alfa(111, 10, [](const Ctx& c) { return c.titulo.NumeroDocumento; })),
    bancos::VencimentoValor400,
    cnab::trecho(C::brancos(140, 9),
                 C::alfa(149, 1, [](const Ctx& c) { return banco748::CodigoEspecie(c.titulo.EspecieDocumento); }),
                 C::alfa(150, 1,
                         [](const Ctx& c) {
                             return c.titulo.AceiteDocumento == adSim ? QStringLiteral("S") : QStringLiteral("N");
                         }),
                 C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataDocumento; }),
                 // Protest: "06" and its days after the due date, or "00" and "00".
                 C::alfa(157, 2,
                         [](const Ctx& c) {
                             return bancos::TemProtesto(c.titulo) ? QStringLiteral("06") : QStringLiteral("00");
                         }),
                 C::num(159, 2, [](const Ctx& c) { return QString::number(bancos::DiasProtesto(c.titulo, 99)); })),
    bancos::JurosDataDesconto400,
    cnab::trecho(C::centavos(180, 13, [](const Ctx& c) { return c.titulo.ValorDesconto; }), C::zeros(193, 13),
                 C::centavos(206, 13, [](const Ctx& c) { return c.titulo.ValorAbatimento; }),
                 // The payer: "1" a person, "2" a company.
                 C::alfa(219, 1,
                         [](const Ctx& c) {
                             return c.sacado().TipoInscricao == tiPessoaJuridica ? QStringLiteral("2")
                                                                                 : QStringLiteral("1");
                         }),
                 C::literal(220, 1, "0"), C::num(221, 14, [](const Ctx& c) { return c.sacado().NumeroCPFCGC; })),
    bancos::NomePagador400,
    cnab::trecho(C::alfa(275, 40, [](const Ctx& c) { return bancos::EnderecoSacado(c.sacado().Endereco); }),
                 // The payer's code at the cooperative: none.
                 C::zeros(315, 5), C::zeros(320, 6), C::brancos(326, 1),
                 C::numEsq(327, 8, [](const Ctx& c) { return QString(c.sacado().Endereco.CEP); }),
                 // The payer's code at the beneficiary: none.
                 C::zeros(335, 5),
                 // The guarantor: the name the slip prints; no CPF/CNPJ is held.
                 C::brancos(340, 14), C::alfa(354, 41, [](const Ctx& c) { return c.sacado().SacadorAvalista; })),
    bancos::SequenciaRemessa400);

// Trailer: "9", "1", the bank and the beneficiary's code.
constexpr auto Trailer = cnab::juntar<400>(
    cnab::trecho(C::literal(1, 2, "91"), C::num(3, 3, bancoDoTitulo), C::num(6, 5, codigoCedente), C::brancos(11, 384)),
    bancos::SequenciaRemessa400);

} // namespace

QString TLayoutRemessa748::NomeNoCabecalho() const
{
    return m_nomeNoCabecalho.isEmpty() ? m_banco.GetNomeBanco() : m_nomeNoCabecalho;
}

void TLayoutRemessa748::GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    const TTituloList& titulos = remessa.Titulos;
    if (titulos.isEmpty())
        throw mensagens::semTitulosParaRemessa();
    linhas.clear();
    linhas.reserve(titulos.Count() + 2);
    auto escrever = [&](const auto& registro, const TTitulo& titulo, int indice) {
        const Contexto748 ctx{{remessa, m_banco, titulo, indice, int(linhas.size()) + 1, titulos.Count()}, *this};
        linhas.append(cnab::EscreverLinha(registro, static_cast<const cnab::ContextoRemessa&>(ctx)));
    };
    escrever(Cabecalho, titulos.Titulo(0), 0);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Titulo(i);
        m_banco.ConferirTituloRemessa400(t, banco748::CodigoMovimento(t.TipoOcorrencia));
        bancos::DiasProtesto(t, 99);
        escrever(Detalhe, t, i);
    }
    escrever(Trailer, titulos.Titulo(0), 0);
}

namespace banco748 {

// Sicredi's movement table.
std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaRegistrar:
        return QStringLiteral("01");
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
        return QStringLiteral("05");
    case toRemessaAlterarVencimento:
        return QStringLiteral("06");
    case toRemessaProtestar:
        return QStringLiteral("09");
    // Stop the protest and keep the title in the wallet.
    case toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("19");
    // Other data changed.
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado:
        return QStringLiteral("31");
    default:
        return std::nullopt;
    }
}

QString CodigoEspecie(TEspecieDocumento especie)
{
    switch (especie) {
    case edDuplicataMercantil:
    case edDuplicataMercantilIndicacao:
        return QStringLiteral("A");
    case edDuplicataRural:
        return QStringLiteral("B");
    case edNotaPromissoria:
        return QStringLiteral("C");
    case edNotaPromissoriaRural:
        return QStringLiteral("D");
    case edNotaSeguro:
        return QStringLiteral("E");
    case edRecibo:
        return QStringLiteral("G");
    case edLetraCambio:
        return QStringLiteral("H");
    case edNotaDebito:
        return QStringLiteral("I");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao:
        return QStringLiteral("J");
    default:
        return QStringLiteral("K");
    }
}

// Banco do Brasil's table of the CNAB 400 return but for 28, a debit of fees.
constexpr febraban::OcorrenciaRetorno OcorrenciasProprias[] = {{28, toRetornoDebitoTarifas}};

TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasProprias, codigo, tabelas001::OcorrenciasRetorno400());
}

} // namespace banco748
