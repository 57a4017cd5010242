#include "boleto/banks/banco756.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/febraban240.h"
#include "boleto/banks/tabelas001.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"

#include <QtCore/QVarLengthArray>

namespace {

using R = cnab::Campo<TTitulo>;

QString nomeBanco()
{
    return QStringLiteral("BANCOOB");
}

// The carteira as the whole number it holds ("01" gives "1"), a part of the
// title's own text.
QStringView carteiraNumericaDe(const TTitulo& t)
{
    const QStringView carteira = QStringView(t.Carteira).trimmed();
    bool ok = !carteira.isEmpty();
    for (QChar c : carteira)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw ErroBoleto(QStringLiteral("A carteira \"%1\" não é um número: o código de barras do banco 756 - %2 "
                                        "leva a carteira numérica. Corrija a carteira da conta.")
                             .arg(t.Carteira, nomeBanco()));
    QStringView n(carteira);
    while (n.size() > 1 && n.front() == u'0')
        n = n.mid(1);
    return n;
}

// ----- CNAB 400, Sicoob's own layout (Banco do Brasil's shape) -----

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;

constexpr auto agencia = [](const Ctx& c) { return c.conta().CodigoAgencia; };
constexpr auto digitoAgencia = [](const Ctx& c) { return c.conta().DigitoAgencia; };

// The interest per day as the monthly rate the bank takes (percent, four
// decimals): the day's amount times 30 over the title's amount.
QString taxaMoraMensal(const TTitulo& t)
{
    const qint64 valor = t.ValorDocumento.centavos();
    const qint64 juros = t.ValorMoraJuros.centavos();
    if (valor <= 0 || juros <= 0)
        return QStringLiteral("0");
    // juros * 30 / valor * 100 %, in units of 0.0001 %: juros * 30 * 1000000 / valor.
    return QString::number((juros * 30 * 1000000 + valor / 2) / valor);
}

// Header: "COBRANÇA" (written unaccented, as the bank asks of a remittance),
// the cooperative and its digit, the beneficiary's code and digit, the name,
// "756BANCOOBCED", the date and the file's number.
constexpr auto Cabecalho400 =
    cnab::juntar<400>(bancos::InicioCabecalhoRemessa400,
                      cnab::trecho(C::num(27, 4, agencia), C::num(31, 1, digitoAgencia),
                                   C::num(32, 8, [](const Ctx& c) { return c.cedente().CodigoCedente; }),
                                   C::num(40, 1, [](const Ctx& c) { return c.cedente().DigitoCodigoCedente; }),
                                   C::brancos(41, 6), C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }),
                                   C::literal(77, 18, "756BANCOOBCED     "),
                                   C::ddmmaa(95, 6, [](const Ctx& c) { return c.titulo.DataProcessamento; }),
                                   C::num(101, 7, cnab::NumeroArquivo), C::brancos(108, 287)),
                      bancos::SequenciaRemessa400);

constexpr auto Detalhe400 = cnab::juntar<400>(
    cnab::trecho(
        C::literal(1, 1, "1"),
        C::num(2, 2,
               [](const Ctx& c) { return bancos::CodigoInscricao(c.cedente().TipoInscricao, u"01", u"02", u"03"); }),
        C::num(4, 14, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }), C::num(18, 4, agencia),
        C::num(22, 1, digitoAgencia), C::num(23, 8, [](const Ctx& c) { return c.conta().NumeroConta; }),
        C::num(31, 1, [](const Ctx& c) { return c.conta().DigitoConta; }), C::zeros(32, 6), C::brancos(38, 25),
        // The nosso número in eleven digits and its check digit, as the
        // return gives it back at the same positions.
        C::num(63, 11, [](const Ctx& c) { return c.titulo.NossoNumero; }),
        C::num(74, 1, [](const Ctx& c) { return c.banco.CalcularDigitoNossoNumero(c.titulo); }),
        C::literal(75, 2, "01"), C::literal(77, 2, "00"), C::brancos(79, 3), C::brancos(82, 1), C::brancos(83, 3),
        C::literal(86, 3, "000"), C::literal(89, 1, "0"), C::literal(90, 5, "00000"), C::literal(95, 1, "0"),
        C::literal(96, 6, "000000"), C::brancos(102, 4),
        // "1": the cooperative prints the slip; "2": the beneficiary does.
        C::literal(106, 1, "2"), C::num(107, 2, [](const Ctx& c) { return c.titulo.Carteira; }),
        C::num(
            109, 2,
            [](const Ctx& c) { return tabelas001::CodigoMovimento400(c.titulo.TipoOcorrencia).value_or(QString()); }),
        C::alfa(111, 10, [](const Ctx& c) { return c.titulo.NumeroDocumento; })),
    bancos::VencimentoValor400,
    cnab::trecho(C::literal(140, 3, "756"), C::num(143, 4, agencia), C::num(147, 1, digitoAgencia),
                 C::num(148, 2, [](const Ctx& c) { return tabelas001::CodigoEspecie400(c.titulo.EspecieDocumento); }),
                 // Acceptance: "1" accepted, "0" not.
                 C::num(150, 1,
                        [](const Ctx& c) {
                            return c.titulo.AceiteDocumento == adSim ? QStringLiteral("1") : QStringLiteral("0");
                        }),
                 C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataDocumento; }), C::literal(157, 2, "00"),
                 C::literal(159, 2, "00"), C::num(161, 6, [](const Ctx& c) { return taxaMoraMensal(c.titulo); }),
                 C::zeros(167, 6), C::literal(173, 1, "2"),
                 C::ddmmaa(174, 6, [](const Ctx& c) { return c.titulo.DataDesconto; }),
                 C::centavos(180, 13, [](const Ctx& c) { return c.titulo.ValorDesconto; }), C::literal(193, 1, "9"),
                 C::centavos(194, 12, [](const Ctx& c) { return c.titulo.ValorIOF; }),
                 C::centavos(206, 13, [](const Ctx& c) { return c.titulo.ValorAbatimento; })),
    bancos::InscricaoPagador400, bancos::NomePagador400,
    cnab::trecho(C::alfa(275, 37, [](const Ctx& c) { return bancos::EnderecoSacado(c.sacado().Endereco); }),
                 C::alfa(312, 15, [](const Ctx& c) { return c.sacado().Endereco.Bairro; })),
    bancos::CepCidadeUF400,
    cnab::trecho(C::alfa(352, 40, [](const Ctx& c) { return c.sacado().SacadorAvalista; }), C::literal(392, 2, "00"),
                 C::brancos(394, 1)),
    bancos::SequenciaRemessa400);

// The return's detail. The nosso número is 63-73 with its check digit at 74,
// the credit date 176-181 and the bank's fee 182-188.
constexpr auto LeituraDetalhe = cnab::leitura<400>(
    R::alfa(2, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
            }),
    R::alfa(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.aparado(); }),
    R::alfa(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.aparado(); }),
    R::alfa(22, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoAgencia = v.aparado(); }),
    R::alfa(23, 8, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.NumeroConta = v.aparado(); }),
    R::alfa(31, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.aparado(); }),
    R::alfa(38, 25, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.texto(); }),
    R::num(63, 11,
           [](TTitulo& t, const cnab::Lido& v) {
               t.NossoNumero = bancos::SemZerosAEsquerda(v.bruto());
               t.NossoNumeroRetorno = v.bruto().toString();
           }),
    // The number's check digit goes along for settlement, which checks it with
    // the account's own cooperative and code, title by title: a digit that
    // does not agree rejects that title, never the file.
    R::alfa(74, 1, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumeroRetorno += v.bruto(); }),
    R::alfa(81, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.MotivoRejeicaoComando = v.texto();
                bancos::CodigoLido(v);
                t.DescricaoMotivoRejeicaoComando = tabelas001::VerificaMotivoRejeicaoComando(v.bruto());
            }),
    R::alfa(107, 2, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::alfa(109, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.OcorrenciaOriginal = v.texto();
                t.DescricaoOcorrenciaOriginal = tabelas001::VerificaOcorrenciaOriginal(v.bruto());
                t.TipoOcorrencia = tabelas001::TipoOcorrenciaRetorno400(bancos::CodigoLido(v));
            }),
    R::ddmmaa(111, 6,
              [](TTitulo& t, const cnab::Lido& v) {
                  t.DataOcorrencia = v.data(cnab::SeculoAno::Pivo69);
                  t.DataCredito = t.DataOcorrencia;
              }),
    R::alfa(117, 10, [](TTitulo& t, const cnab::Lido& v) { t.NumeroDocumento = v.aparado(); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    // The day the bank credits the amount; blank or zero keeps the occurrence's.
    R::ddmmaa(176, 6,
              [](TTitulo& t, const cnab::Lido& v) {
                  if (!v.vazio())
                      t.DataCredito = v.data(cnab::SeculoAno::Pivo69);
              }),
    R::centavos(182, 7, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valorOuZero(); }),
    R::centavos(189, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrasDespesas = v.valorOuZero(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valorOuZero(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valorOuZero(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valorOuZero(); }),
    // A settled title must carry the amount paid (read after the occurrence).
    R::centavos(254, 13,
                [](TTitulo& t, const cnab::Lido& v) {
                    t.ValorRecebido = bancos::EhLiquidacao(t.TipoOcorrencia) ? v.valor() : v.valorOuZero();
                }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valorOuZero(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valorOuZero(); }));

} // namespace

QString TBanco756::GetNomeBanco() const
{
    return nomeBanco();
}

std::uint8_t TBanco756::GetImagem() const
{
    return 18;
}

namespace {

// The nosso número's check digit (0 to 9), for the slip's text, the files and
// the barcode alike.
char16_t digitoNossoNumero(const TTitulo& titulo)
{
    using namespace cnab::blocos;
    const TCedente& c = titulo.Cedente;
    const cnab::Bloco<21> digitos = Num<4>(c.ContaBancaria.CodigoAgencia) + Num<9>(c.CodigoCedente) +
                                    Num<1>(c.DigitoCodigoCedente) + Num<7>(titulo.NossoNumero);
    // Weights 3, 7, 9, 1, 3 ... from the rightmost digit.
    const int resto = Modulo11Resto(digitos.vista(), {3, 7, 9, 1});
    return char16_t(u'0' + (resto <= 1 ? 0 : 11 - resto));
}

} // namespace

QString TBanco756::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    return QString(QChar(digitoNossoNumero(titulo)));
}

// The nosso número as the bank registers it: seven digits and its check digit.
static QString nossoNumeroComDigito(const TBanco756& banco, const TTitulo& titulo)
{
    bancos::ConferirNossoNumeroNoBoleto(titulo, 7, banco.Codigo(), banco.GetNomeBanco());
    return CampoN(titulo.NossoNumero, 7) + banco.CalcularDigitoNossoNumero(titulo);
}

// Carteira (1), cooperative (4), modality "01" (2), client code with its digit
// (7), nosso número with its digit (8), instalment "001" (3): the free field
// the bank reads back to find the title, so both check digits are in it.
void TBanco756::MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campoLivre) const
{
    using namespace cnab::blocos;
    const cnab::Bloco<1> carteira = Alfa<1>(carteiraNumericaDe(titulo));
    bancos::ConferirNossoNumeroNoBoleto(titulo, 7, Codigo(), GetNomeBanco());
    // The client code with its check digit, as the cooperative gives it
    // (seven digits): the code and its digit side by side.
    const QStringView codigo = QStringView(titulo.Cedente.CodigoCedente).trimmed();
    const QStringView digitoCodigo = QStringView(titulo.Cedente.DigitoCodigoCedente).trimmed();
    QVarLengthArray<QChar, 32> cliente;
    cliente.append(codigo.data(), codigo.size());
    cliente.append(digitoCodigo.data(), digitoCodigo.size());
    const cnab::Bloco<25> campo = carteira + Num<4>(titulo.Cedente.ContaBancaria.CodigoAgencia) + Lit("01") +
                                  Num<7>(QStringView(cliente.constData(), cliente.size())) +
                                  Num<7>(titulo.NossoNumero) +
                                  Caractere(QChar(digitoNossoNumero(titulo))) + Lit("001");
    campoLivre << campo.vista();
}

void TBanco756::FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                               QString&) const
{
    const TContaBancaria& conta = titulo.Cedente.ContaBancaria;
    agenciaCodigoCedente = CampoN(conta.CodigoAgencia, 4) + u'-' + CampoN(conta.DigitoAgencia, 2) +
                           QStringLiteral(" / ") + CampoN(titulo.Cedente.CodigoCedente, 7);
    const QString comDigito = nossoNumeroComDigito(*this, titulo);
    nossoNumero = comDigito.left(7) + u'-' + comDigito.right(1);
    carteira = titulo.Carteira;
}

QString TBanco756::Layout240::NomeBancoArquivo240() const
{
    return QStringLiteral("BANCO DO BRASIL");
}

cnab::Bloco<74> TBanco756::Layout240::ReservadoHeaderArquivo240(const Ctx&) const
{
    return ReservadoComCsp240();
}

// The account as the frame writes it (18-37), then the nosso número block of
// 38-57: the number N(9) and its check digit, instalment "01", modality "01"
// (both as in the barcode's free field), form type "4" (A4, the slip this
// system prints) and five blanks.
cnab::Bloco<40> TBanco756::Layout240::ContaNossoNumeroP240(const Ctx& c) const
{
    using namespace cnab::blocos;
    const TTitulo& t = c.titulo;
    bancos::ConferirNossoNumeroNoBoleto(t, 7, Banco().Codigo(), Banco().GetNomeBanco());
    return ContaPadrao240(c.conta()) + Num<9>(t.NossoNumero) + Caractere(QChar(digitoNossoNumero(t))) + Lit("01") +
           Lit("01") + Lit("4") + Brancos<5>();
}

// Segment T gives the number back where segment P registered it: the number
// at 38-46 and its check digit at 47. The digit goes along for settlement,
// which checks it title by title with the account's own cooperative and code,
// in the form the CNAB 400 return gives (eleven digits and the digit).
void TBanco756::Layout240::LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const
{
    TLayoutCnab240::LerSegmentoT240(t, titulo);
    const QStringView numero = t.trecho(38, 9);
    const QStringView digito = t.trecho(47, 1);
    if (bancos::SoDigitos(numero) && bancos::SoDigitos(digito)) {
        titulo.NossoNumero = bancos::SemZerosAEsquerda(numero);
        titulo.NossoNumeroRetorno = CampoN(numero, 11) + digito.toString();
    } else {
        // Not a number this system registered (blank when the cooperative
        // numbers the slip): kept as it stands, and settlement lists it.
        titulo.NossoNumeroRetorno = titulo.NossoNumero;
    }
}

void TBanco756::GerarRemessaCNAB400(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    bancos::EscreverRemessa400(remessa, *this, linhas, Cabecalho400, Detalhe400, bancos::TrailerRemessa400,
                               [this](const TTitulo& t) {
                                   ConferirTituloRemessa400(t, tabelas001::CodigoMovimento400(t.TipoOcorrencia));
                                   bancos::ConferirNossoNumeroNoBoleto(t, 7, Codigo(), GetNomeBanco());
                               });
}

bool TBanco756::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    switch (remessa.LayoutArquivo) {
    case laCNAB400:
        GerarRemessaCNAB400(remessa, linhas);
        return true;
    case laCNAB240:
        return m_cnab240.GerarRemessaCnab240(remessa, linhas);
    case laOutro:
        break;
    }
    return false;
}

bool TBanco756::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    return m_cnab240.LerRetorno240Ou400(remessa, linhas,
                                        [this](TRemessa& r, const cnab::LinhasRetorno& l) { LerRetornoCNAB400(r, l); });
}

// Reached through LerRetorno, which has checked the lines' size.
void TBanco756::LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    const cnab::Linha cabecalho(linhas, 0);
    bancos::ConferirCabecalhoRetorno400(remessa, cabecalho, *this, QStringLiteral(" com layout CNAB400"));

    // The cooperative (27-30, digit 31) and the beneficiary's code (32-39,
    // digit 40): they tell the file's account from another of the same
    // cooperative.
    TTitulo base = bancos::TituloBaseRetorno400(cabecalho, Codigo());
    base.Cedente.ContaBancaria.CodigoAgencia = cabecalho.trecho(27, 4).trimmed().toString();
    base.Cedente.CodigoCedente = cabecalho.trecho(32, 8).trimmed().toString();
    base.Cedente.DigitoCodigoCedente = cabecalho.trecho(40, 1).trimmed().toString();
    if (!bancos::SoDigitos(base.Cedente.ContaBancaria.CodigoAgencia) || !bancos::SoDigitos(base.Cedente.CodigoCedente))
        base.Cedente.CodigoCedente.clear();
    // Date and number settle nothing: a field that does not read never
    // refuses the file.
    remessa.DataArquivo = bancos::DataCabecalho400(cabecalho, 95, cnab::Formato::DDMMAA);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(cabecalho, 101, 7);

    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        cnab::Ler(LeituraDetalhe, linha, remessa.Titulos.AdicionarCopia(base));
    });
}

NIVO_REGISTRAR_BANCO(756, TBanco756)
