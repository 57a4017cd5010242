#include "billing/banks/banco756.h"

#include "billing/banks/cnab400_comum.h"
#include "billing/banks/comum_bancos.h"
#include "billing/banks/febraban240.h"
#include "billing/banks/tabelas001.h"
#include "billing/motor/cnab.h"
#include "billing/motor/erro_boleto.h"
#include "billing/motor/mensagens_banco.h"
#include "billing/motor/registro_bancos.h"
#include "billing/motor/remessa.h"
#include "billing/motor/rotinas.h"

namespace {

using R = cnab::Campo<TTitulo>;

QString nomeBanco()
{
    return QStringLiteral("BANCOOB");
}

// The carteira as the whole number it holds ("01" gives "1").
QString carteiraNumerica(const TTitulo& t)
{
    const QString carteira = t.Carteira.trimmed();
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
    return n.toString();
}

constexpr auto LeituraDetalhe = cnab::leitura<400>(
    R::alfa(2, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
            }),
    R::alfa(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.aparado(); }),
    R::alfa(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.aparado(); }),
    R::alfa(22, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.aparado(); }),
    R::alfa(38, 25, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.texto(); }),
    // The last eight of the sixteen positions where the remittance registered
    // the number (63-78, right-aligned and zero-filled): a number of up to
    // eight digits comes back whole. The fill is dropped.
    R::num(71, 8, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = bancos::SemZerosAEsquerda(v.bruto()); }),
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
    R::centavos(189, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valorOuZero(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valorOuZero(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valorOuZero(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valorOuZero(); }),
    // A settled title must carry the amount paid (read after the occurrence).
    R::centavos(254, 13,
                [](TTitulo& t, const cnab::Lido& v) {
                    t.ValorRecebido = bancos::EhLiquidacao(t.TipoOcorrencia) ? v.valor() : v.valorOuZero();
                }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valorOuZero(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valorOuZero(); }),
    R::alfa(347, 30, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.Nome = v.texto(); }));

} // namespace

QString TBanco756::GetNomeBanco() const
{
    return nomeBanco();
}

std::uint8_t TBanco756::GetImagem() const
{
    return 18;
}

QString TBanco756::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    const TCedente& c = titulo.Cedente;
    const QString digitos = CampoN(c.ContaBancaria.CodigoAgencia, 4) + CampoN(c.CodigoCedente, 9) +
                            CampoN(c.DigitoCodigoCedente, 1) + CampoN(titulo.NossoNumero, 7);
    // Weights 3, 7, 9, 1, 3 ... from the rightmost digit.
    const int resto = Modulo11Resto(digitos, {3, 7, 9, 1});
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

// The client code with its check digit, as the cooperative gives it (seven
// digits): the code and its digit side by side.
static QString codigoClienteComDigito(const TTitulo& titulo)
{
    return CampoN(titulo.Cedente.CodigoCedente.trimmed() + titulo.Cedente.DigitoCodigoCedente.trimmed(), 7);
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
QString TBanco756::GetCampoLivreCodigoBarra(const TTitulo& titulo) const
{
    return CampoA(carteiraNumerica(titulo), 1) + CampoN(titulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
           QStringLiteral("01") + codigoClienteComDigito(titulo) + nossoNumeroComDigito(*this, titulo) +
           QStringLiteral("001");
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

bool TBanco756::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    switch (remessa.LayoutArquivo) {
    case laCNAB400:
        m_cnab400.GerarRemessaCNAB400(remessa, linhas);
        return true;
    case laCNAB240:
        return m_cnab240.GerarRemessaCnab240(remessa, linhas);
    case laOutro:
        break;
    }
    return false;
}

bool TBanco756::LerRetorno(TRemessa& remessa, const QStringList& linhas) const
{
    AbrirRetornoSomenteCnab400(remessa, linhas);
    LerRetornoCNAB400(remessa, linhas);
    return true;
}

// Reached through LerRetorno, which has checked the lines' size.
void TBanco756::LerRetornoCNAB400(TRemessa& remessa, const QStringList& linhas) const
{
    const cnab::Linha cabecalho(linhas, 0);
    bancos::ConferirCabecalhoRetorno400(remessa, cabecalho, *this, QStringLiteral(" com layout CNAB400"));

    const TTitulo base = bancos::TituloBaseRetorno400(cabecalho, Codigo());
    remessa.DataArquivo = QDateTime(cabecalho.campo(95, 6, cnab::Formato::DDMMAA).data(), QTime(0, 0));
    const cnab::Lido numero = cabecalho.campo(101, 7, cnab::Formato::N);
    remessa.NumeroArquivo = numero.vazio() ? 0 : int(numero.inteiro());

    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        cnab::Ler(LeituraDetalhe, linha, remessa.Titulos.AdicionarCopia(base));
    });
}

NIVO_REGISTRAR_BANCO(756, TBanco756)
