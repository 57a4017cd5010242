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

// The context the layout's records are written with: the remittance's, and the
// layout (for the name of the header).
struct Contexto748 : cnab::ContextoRemessa {
    const TLayoutRemessa748& layout;
};

QString tipoInscricao(TTipoInscricao tipo)
{
    return bancos::CodigoInscricao(tipo, u"01", u"02", u"03");
}

constexpr auto agencia = [](const cnab::ContextoRemessa& c) { return c.conta().CodigoAgencia; };
constexpr auto digitoAgencia = [](const cnab::ContextoRemessa& c) { return c.conta().DigitoAgencia; };
constexpr auto codigoCedente = [](const cnab::ContextoRemessa& c) { return c.cedente().CodigoCedente; };
constexpr auto bancoDoTitulo = [](const cnab::ContextoRemessa& c) { return c.conta().Banco.Codigo(); };

constexpr auto Cabecalho = cnab::juntar<400>(
    bancos::InicioCabecalhoRemessa400,
    cnab::trecho(
        C::alfaDir(27, 4, agencia), C::alfaDir(31, 1, digitoAgencia), C::alfa(32, 15, codigoCedente),
        C::alfa(47, 30, [](const cnab::ContextoRemessa& c) { return c.cedente().Nome; }), C::num(77, 3, bancoDoTitulo),
        // Only TLayoutRemessa748::GerarRemessaCNAB400 writes this record, with its
        // own context.
        C::alfa(80, 15,
                [](const cnab::ContextoRemessa& c) {
                    return static_cast<const Contexto748&>(c).layout.NomeNoCabecalho();
                }),
        // The file's date (YYYYMMDD) and number where the bank's return header
        // carries them too.
        C::aaaammdd(95, 8, [](const cnab::ContextoRemessa& c) { return c.titulo.DataProcessamento; }),
        C::brancos(103, 8), C::num(111, 7, cnab::NumeroArquivo), C::brancos(118, 277), C::literal(395, 6, "000001")));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(C::literal(1, 1, "1"),
                 C::num(2, 2, [](const cnab::ContextoRemessa& c) { return tipoInscricao(c.cedente().TipoInscricao); }),
                 C::num(4, 14, [](const cnab::ContextoRemessa& c) { return c.cedente().NumeroCPFCGC; }),
                 C::num(18, 4, agencia), C::num(22, 1, digitoAgencia), C::alfa(23, 15, codigoCedente),
                 C::alfa(38, 10, [](const cnab::ContextoRemessa& c) { return c.cedente().DigitoCodigoCedente; }),
                 // The bank's nosso número, as the slip prints it and the return gives it
                 // back at the same positions: year, byte, sequence and check digit.
                 C::num(48, 9, [](const cnab::ContextoRemessa& c) { return TBanco748::NossoNumeroDoBanco(c.titulo); }),
                 C::brancos(57, 6), C::aaaammdd(63, 8, cnab::DataArquivo), C::brancos(71, 8), C::literal(79, 4, "    "),
                 C::literal(83, 3, "AI "), C::literal(86, 3, "019"), C::literal(89, 1, "0"), C::literal(90, 5, "00000"),
                 C::literal(95, 1, "0"), C::literal(96, 6, "000000"), C::literal(102, 5, "     "),
                 C::alfa(107, 2, [](const cnab::ContextoRemessa& c) { return c.titulo.Carteira; }),
                 C::num(109, 2,
                        [](const cnab::ContextoRemessa& c) {
                            return banco748::CodigoMovimento(c.titulo.TipoOcorrencia).value_or(QString());
                        }),
                 C::alfa(111, 10, [](const cnab::ContextoRemessa& c) { return c.titulo.NumeroDocumento; })),
    bancos::VencimentoValor400,
    cnab::trecho(
        C::num(140, 3, bancoDoTitulo), C::literal(143, 4, "0000"), C::literal(147, 1, "0"),
        C::num(148, 2,
               [](const cnab::ContextoRemessa& c) { return banco748::CodigoEspecie(c.titulo.EspecieDocumento); })),
    bancos::AceiteEmissao400, cnab::trecho(C::literal(157, 2, "00"), C::literal(159, 2, "00")),
    bancos::JurosDataDesconto400, bancos::DescontoIOFAbatimento400, bancos::InscricaoPagador400,
    bancos::NomeEnderecoCurtos400, bancos::CepCidadeUF400, cnab::trecho(C::brancos(352, 43)),
    bancos::SequenciaRemessa400);

constexpr auto& Trailer = bancos::TrailerRemessa400;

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
        escrever(Detalhe, t, i);
    }
    escrever(Trailer, titulos.Titulo(0), 0);
}

namespace banco748 {

// The codes written for Sicredi are Banco do Brasil's CNAB 400 rows.
std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo)
{
    return tabelas001::CodigoMovimento400(tipo);
}

QString CodigoEspecie(TEspecieDocumento especie)
{
    return tabelas001::CodigoEspecie400(especie);
}

// Banco do Brasil's table of the CNAB 400 return but for 28, a debit of fees.
constexpr febraban::OcorrenciaRetorno OcorrenciasProprias[] = {{28, toRetornoDebitoTarifas}};

TTipoOcorrencia TipoOcorrenciaRetorno(int codigo)
{
    return febraban::TipoDaOcorrencia(OcorrenciasProprias, codigo, tabelas001::OcorrenciasRetorno400());
}

} // namespace banco748
