#include "boleto/banks/banco399.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/tabelas341.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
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

// A text of digits as a 64-bit number: the nosso número with its first digit
// and identifier has 15 digits, beyond a 32-bit integer.
qint64 numeroDe(QStringView digitos)
{
    qint64 n = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        const QChar c = digitos[i];
        if (c < u'0' || c > u'9')
            throw ErroBoleto(QStringLiteral("O texto \"%1\" não é numérico: o caractere \"%2\" na posição %3 não é um "
                                            "dígito.")
                                 .arg(digitos.toString(), QString(c))
                                 .arg(i + 1));
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// d1, the identifier ("4" with due date, "5" without) and d2.
QString digitosNossoNumero(const TTitulo& t)
{
    const QString numero = CampoN(t.NossoNumero, 13);
    const QString d1 = Modulo11(numero, 9);
    const bool comVencimento = t.DataVencimento.isValid();
    const QChar identificador = comVencimento ? u'4' : u'5';
    qint64 soma = numeroDe(numero + d1 + identificador) + numeroDe(CampoN(t.Cedente.CodigoCedente, 7));
    if (comVencimento)
        soma += numeroDe(t.DataVencimento.toString(u"ddMMyy"));
    return d1 + identificador + Modulo11(QString::number(soma), 9);
}

constexpr febraban::LinhaMovimento Movimentos[] = {
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaDispensarJuros, "11"},
};

constexpr febraban::LinhaEspecie Especies[] = {
    {edDuplicataServico, "10"},
    {edOutros, "98"},
};

std::optional<QString> codigoMovimento(TTipoOcorrencia tipo)
{
    return febraban::MovimentoDaTabela(Movimentos, tipo);
}

QString codigoEspecie(TEspecieDocumento especie)
{
    return febraban::EspecieDaTabela(Especies, especie);
}

QString codigoInscricao(TTipoInscricao tipo)
{
    return bancos::CodigoInscricao(tipo, u"01", u"02", u"03");
}

// ----- remittance, CNAB 400 -----

constexpr auto agencia = [](const Ctx& c) { return c.conta().CodigoAgencia; };
constexpr auto conta = [](const Ctx& c) { return c.conta().NumeroConta; };
constexpr auto digitoConta = [](const Ctx& c) { return c.conta().DigitoConta; };
constexpr auto bancoDoTitulo = [](const Ctx& c) { return CodigoBancoFormatado(c.conta().Banco.Codigo()); };

constexpr auto Header =
    cnab::juntar<400>(bancos::InicioCabecalhoRemessa400,
                      cnab::trecho(C::literal(27, 1, "0"), C::num(28, 4, agencia), C::literal(32, 2, "55"),
                                   C::num(34, 4, agencia), C::num(38, 5, conta), C::num(43, 2, digitoConta),
                                   C::brancos(45, 2), C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }),
                                   C::num(77, 3, bancoDoTitulo), C::alfa(80, 15, cnab::NomeBanco),
                                   C::ddmmaa(95, 6, cnab::DataArquivo), C::literal(101, 10, "01600BPI  "),
                                   C::literal(111, 7, "COBHSBC"), C::brancos(118, 277), C::literal(395, 6, "000001")));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(
        C::literal(1, 1, "1"), C::num(2, 2, [](const Ctx& c) { return codigoInscricao(c.cedente().TipoInscricao); }),
        C::num(4, 14, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }), C::literal(18, 1, "0"),
        C::num(19, 4, agencia), C::literal(23, 2, "55"), C::num(25, 4, agencia), C::num(29, 5, conta),
        C::num(34, 2, digitoConta), C::brancos(36, 27),
        // The number the bank registers at 63-73: the slip's number in ten
        // digits (the slip prints it in thirteen, the three in front zeros)
        // and its check digit d1, the digit the slip prints right after it.
        C::num(63, 10, [](const Ctx& c) { return c.titulo.NossoNumero; }),
        C::num(73, 1, [](const Ctx& c) { return digitosNossoNumero(c.titulo).left(1); }), C::zeros(74, 34),
        C::num(108, 1, [](const Ctx& c) { return c.titulo.Carteira; }),
        C::texto(109, 2, [](const Ctx& c) { return codigoMovimento(c.titulo.TipoOcorrencia).value_or(QString()); }),
        C::alfa(111, 10, [](const Ctx& c) { return c.titulo.SeuNumero; })),
    bancos::VencimentoValor400,
    cnab::trecho(C::num(140, 3, bancoDoTitulo), C::zeros(143, 5),
                 C::texto(148, 2, [](const Ctx& c) { return codigoEspecie(c.titulo.EspecieDocumento); }),
                 C::texto(150, 1, [](const Ctx& c) { return c.titulo.AceiteDocumento == adSim ? "A" : "N"; }),
                 C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataProcessamento; }),
                 C::texto(157, 2, [](const Ctx& c) { return bancos::TemProtesto(c.titulo) ? "77" : "00"; }),
                 C::literal(159, 2, "00"), C::centavos(161, 13, [](const Ctx& c) { return c.titulo.ValorMoraJuros; }),
                 C::brancos(174, 6), C::centavos(180, 13, [](const Ctx& c) { return c.titulo.ValorDesconto; }),
                 C::centavos(193, 13, [](const Ctx& c) { return c.titulo.ValorIOF; }),
                 // The rebate only when there is one; otherwise the field stays blank.
                 C::texto(206, 13,
                          [](const Ctx& c) {
                              const Currency abatimento = c.titulo.ValorAbatimento;
                              return abatimento > Currency() ? CampoN(QString::number(abatimento.centavos()), 13)
                                                             : QString();
                          })),
    bancos::InscricaoPagador400, bancos::NomePagador400,
    cnab::trecho(C::alfa(275, 38, [](const Ctx& c) { return bancos::EnderecoSacado(c.sacado().Endereco); }),
                 C::brancos(313, 2), C::alfa(315, 12, [](const Ctx& c) { return c.sacado().Endereco.Bairro; }),
                 C::numEsq(327, 8, [](const Ctx& c) { return QString(c.sacado().Endereco.CEP); }),
                 C::alfa(335, 15, [](const Ctx& c) { return c.sacado().Endereco.Cidade; }),
                 C::alfa(350, 2, [](const Ctx& c) { return QString(c.sacado().Endereco.Estado); }), C::brancos(352, 39),
                 C::literal(391, 1, "E"),
                 C::texto(392, 2, [](const Ctx& c) { return bancos::TemProtesto(c.titulo) ? "07" : ""; }),
                 C::literal(394, 1, "9")),
    bancos::SequenciaRemessa400);

constexpr auto& Trailer = bancos::TrailerRemessa400;

// ----- return, CNAB 400 -----

constexpr auto LeituraDetalhe = cnab::leitura<400>(
    R::alfa(2, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
            }),
    R::alfa(4, 14,
            [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = t.Cedente.CodigoCedente = v.aparado(); }),
    R::alfa(18, 5, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.aparado(); }),
    R::alfa(25, 11, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.NumeroConta = v.aparado(); }),
    R::alfa(38, 16, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.texto(); }),
    // 63-73: the nosso número where the remittance registered it, ten digits
    // (63-72) and its check digit (73), which is not part of it and is not
    // checked. The zero fill is dropped so the title reads as it was issued.
    R::alfa(63, 11,
            [](TTitulo& t, const cnab::Lido& v) {
                const QStringView numero = v.bruto().left(10);
                if (!bancos::SoDigitos(numero))
                    v.recusar(QStringLiteral("o nosso número \"%1\" não é numérico").arg(numero.toString()));
                t.NossoNumero = bancos::SemZerosAEsquerda(numero);
            }),
    R::ddmmaa(83, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(cnab::SeculoAno::Pivo69); }),
    R::alfa(108, 1, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::alfa(109, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.OcorrenciaOriginal = v.texto();
                const int codigo = bancos::CodigoLido(v);
                t.DescricaoOcorrenciaOriginal = tabelas341::VerificaOcorrenciaOriginal(v.bruto());
                t.TipoOcorrencia = tabelas341::TipoOcorrenciaRetorno400(codigo);
            }),
    R::ddmmaa(111, 6,
              [](TTitulo& t, const cnab::Lido& v) {
                  t.DataOcorrencia = v.data(cnab::SeculoAno::Pivo69);
                  t.DataBaixa = t.DataOcorrencia;
              }),
    R::ddmmaa(147, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataVencimento = v.data(cnab::SeculoAno::Pivo69); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    R::alfa(174, 2,
            [](TTitulo& t, const cnab::Lido& v) { t.EspecieDocumento = tabelas341::EspecieRetorno400(v.bruto()); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valor(); }),
    // The amount paid, where the CNAB 400 returns of the other banks carry it:
    // a settled title must have it; for other occurrences a field the bank
    // leaves blank counts as zero.
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = bancos::ValorPagoLido(t, v); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valor(); }),
    R::alfa(378, 8, [](TTitulo& t, const cnab::Lido& v) {
        t.MotivoRejeicaoComando = v.texto();
        t.DescricaoMotivoRejeicaoComando = tabelas341::VerificaMotivoRejeicaoComando(v.bruto());
    }));

} // namespace

QString TBanco399::GetNomeBanco() const
{
    return QStringLiteral("HSBC");
}

std::uint8_t TBanco399::GetImagem() const
{
    return 14;
}

QString TBanco399::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    return digitosNossoNumero(titulo);
}

void TBanco399::MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campoLivre) const
{
    using namespace cnab::blocos;
    // The due date as day of the year N(3) and the year's last digit.
    cnab::Bloco<4> vencimento = Zeros<4>();
    if (const QDate& d = titulo.DataVencimento; d.isValid())
        vencimento = Num<3>(d.dayOfYear()) + Caractere(QChar(char16_t(u'0' + d.year() % 10)));
    bancos::ConferirNossoNumeroNoBoleto(titulo, 13, Codigo(), GetNomeBanco());
    const cnab::Bloco<25> campo =
        Num<7>(titulo.Cedente.CodigoCedente) + Num<13>(titulo.NossoNumero) + vencimento + Lit("2");
    campoLivre << campo.vista();
}

void TBanco399::FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                               QString& especieDocumento) const
{
    agenciaCodigoCedente = titulo.Cedente.CodigoCedente;
    nossoNumero = CampoN(titulo.NossoNumero, 13) + digitosNossoNumero(titulo);
    carteira = QStringLiteral("CNR");
    especieDocumento.clear();
}

bool TBanco399::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    // The bank reads only CNAB 400: an account set to CNAB 240 is told so rather
    // than handed a file of another layout.
    if (remessa.LayoutArquivo == laCNAB240)
        throw mensagens::remessaSomenteCnab400(Codigo(), GetNomeBanco());
    bancos::EscreverRemessa400(remessa, *this, linhas, Header, Detalhe, Trailer, [this](const TTitulo& t) {
        ConferirTituloRemessa400(t, codigoMovimento(t.TipoOcorrencia));
        bancos::ConferirDigitosNossoNumero(t, 10);
    });
    return true;
}

bool TBanco399::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    AbrirRetornoSomenteCnab400(remessa, linhas);
    return LerRetornoCNAB400(remessa, linhas);
}

// Reached through LerRetorno, which has checked the lines' size.
bool TBanco399::LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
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
        TTitulo& t = remessa.Titulos.AdicionarCopia(base);
        cnab::Ler(LeituraDetalhe, linha, t);
        t.Sacado.TipoInscricao = tiOutro;
    });
    return true;
}

NIVO_REGISTRAR_BANCO(399, TBanco399)
