#include "boleto/banks/banco001.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"

namespace {

bool carteiraComConvenio(QStringView carteira)
{
    return carteira == u"16" || carteira == u"17" || carteira == u"18";
}

// The variation the files declare when the account gives none: the one the
// carteiras with agreement are usually registered under.
constexpr char16_t VariacaoPadrao[] = u"019";

} // namespace

TCarteira TBanco001::CarteiraLida(const TTitulo& t)
{
    static const TBanco001 banco;
    TCarteira c = CarteiraDoTitulo(t, banco);
    if (c.Variacao.isEmpty())
        c.Variacao = QString::fromUtf16(VariacaoPadrao);
    return c;
}

bool TBanco001::CarteiraComConvenio(const QString& carteira)
{
    return carteiraComConvenio(carteira);
}

QString TBanco001::GetNomeBanco() const
{
    return QStringLiteral("BANCO DO BRASIL");
}

std::uint8_t TBanco001::GetImagem() const
{
    return 0;
}

// The digit is that of the number the slip prints: the agreement and the
// number for the layouts that print both, the number alone otherwise.
QString TBanco001::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    const QString& convenio = t.Cedente.ContaBancaria.Convenio;
    switch (t.LayoutNN) {
    case lnC7_N10:
        return Modulo11(convenio + CampoN(t.NossoNumero, 10), 9);
    case lnC6_N5:
        return Modulo11(CampoN(convenio, 6) + CampoN(t.NossoNumero, 5), 9);
    case lnC4_N7:
        return Modulo11(CampoN(convenio, 4) + CampoN(t.NossoNumero, 7), 9);
    default:
        return Modulo11(CampoN(t.NossoNumero, 11), 9);
    }
}

void TBanco001::MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const
{
    using namespace cnab::blocos;
    const TContaBancaria& conta = t.Cedente.ContaBancaria;
    const cnab::Bloco<2> carteiraBloco = Alfa<2>(CarteiraLida(t).Carteira);
    const QStringView carteira = carteiraBloco.vista();
    const qsizetype tamanhoConvenio = conta.Convenio.size();
    if (tamanhoConvenio > 7)
        throw ErroBoleto(QStringLiteral("O convênio %1 do Banco do Brasil tem mais de 7 dígitos; o código de barras "
                                        "não pode ser montado.")
                             .arg(conta.Convenio));
    if (tamanhoConvenio == 7 && !carteiraComConvenio(carteira))
        throw ErroBoleto(QStringLiteral("O convênio %1 do Banco do Brasil tem 7 dígitos e só gera código de barras com "
                                        "a carteira 16, 17 ou 18, não com a carteira %2.")
                             .arg(conta.Convenio, t.Carteira));

    // The number's width left beside the agreement in the barcode.
    const int largura = !carteiraComConvenio(carteira) ? 11 : tamanhoConvenio <= 4 ? 7 : tamanhoConvenio <= 6 ? 5 : 10;
    bancos::ConferirNossoNumeroNoBoleto(t, largura, Codigo(), GetNomeBanco());
    // Built on the stack, straight into the barcode's free field.
    if (tamanhoConvenio == 7) {
        campo << (Zeros<6>() + Num<7>(conta.Convenio) + Num<10>(t.NossoNumero) + carteiraBloco).vista();
        return;
    }
    const cnab::Bloco<11> bloco = largura == 11  ? Num<11>(t.NossoNumero)
                                  : largura == 7 ? Num<4>(conta.Convenio) + Num<7>(t.NossoNumero)
                                                 : Num<6>(conta.Convenio) + Num<5>(t.NossoNumero);
    campo << (bloco + Num<4>(conta.CodigoAgencia) + Num<8>(t.Cedente.CodigoCedente) + carteiraBloco).vista();
}

void TBanco001::FormatarBoleto(TTitulo& t, QString& agenciaCodigo, QString& nossoNumero, QString& carteira,
                               QString& especie) const
{
    const TContaBancaria& conta = t.Cedente.ContaBancaria;
    const QString agencia = CampoN(conta.CodigoAgencia, 4);
    const QString codigo = CampoN(t.Cedente.CodigoCedente, 11);
    if (!conta.DigitoAgencia.trimmed().isEmpty())
        agenciaCodigo = agencia + u'-' + conta.DigitoAgencia + u'/' + codigo + u'-' + t.Cedente.DigitoCodigoCedente;
    else
        agenciaCodigo = agencia + u'.' + codigo + u'.' + t.Cedente.DigitoCodigoCedente;

    switch (t.LayoutNN) {
    case lnN11:
        nossoNumero = CampoN(t.NossoNumero, 11) + u'.' + CalcularDigitoNossoNumero(t);
        break;
    case lnN17:
        nossoNumero = CampoN(t.NossoNumero, 17) + u'.' + CalcularDigitoNossoNumero(t);
        break;
    case lnC7_N10:
        nossoNumero = CampoN(conta.Convenio, 7) + CampoN(t.NossoNumero, 10);
        break;
    case lnC4_N7:
        nossoNumero = CampoN(conta.Convenio, 4) + CampoN(t.NossoNumero, 7) + u'.' + CalcularDigitoNossoNumero(t);
        break;
    case lnC6_N5:
        nossoNumero = CampoN(conta.Convenio, 6) + CampoN(t.NossoNumero, 5) + u'.' + CalcularDigitoNossoNumero(t);
        break;
    case lnN16:
        break; // the text the caller passed stays
    }
    carteira = CampoA(CarteiraLida(t).Carteira, 2);
    especie = febraban::SiglaEspecieDocumento(t.EspecieDocumento);
}

bool TBanco001::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    return GerarRemessa240Ou400(remessa, linhas,
                                [this](const TRemessa& r, cnab::LinhasRemessa l) { return GerarRemessaCnab400(r, l); });
}

bool TBanco001::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    return LerRetorno240Ou400(remessa, linhas,
                              [this](TRemessa& r, const cnab::LinhasRetorno& l) { LerRetornoCnab400(r, l); });
}

int TBanco001::LarguraNossoNumeroDoBloco(const TTitulo& t)
{
    if (!carteiraComConvenio(CarteiraLida(t).Carteira))
        return 11;
    return t.Cedente.ContaBancaria.Convenio.size() <= 4 ? 7 : 5;
}

QString TBanco001::BlocoNossoNumero(const TTitulo& t)
{
    const QString& convenio = t.Cedente.ContaBancaria.Convenio;
    switch (LarguraNossoNumeroDoBloco(t)) {
    case 11:
        return CampoN(t.NossoNumero, 11);
    case 7:
        return CampoN(convenio, 4) + CampoN(t.NossoNumero, 7);
    default:
        return CampoN(convenio, 6) + CampoN(t.NossoNumero, 5);
    }
}

QString TBanco001::NossoNumeroDoBloco(QStringView bloco, QStringView convenio, QStringView carteira)
{
    if (!carteiraComConvenio(carteira))
        return bloco.toString();
    const QString seis = CampoN(convenio, 6);
    const QString quatro = seis.right(4);
    if (bloco.size() == 11 && bloco.startsWith(seis))
        return bloco.mid(6).toString();
    if (bloco.size() == 11 && bloco.startsWith(quatro))
        return bloco.mid(4).toString();
    return bloco.toString();
}

QString TBanco001::NossoNumeroRegistrado(const TTitulo& t)
{
    const QString& convenio = t.Cedente.ContaBancaria.Convenio;
    if (convenio.trimmed().size() >= 7) {
        bancos::ConferirDigitosNossoNumero(t, 10);
        return CampoN(convenio, 7) + CampoN(t.NossoNumero, 10);
    }
    bancos::ConferirDigitosNossoNumero(t, LarguraNossoNumeroDoBloco(t));
    const QString bloco = BlocoNossoNumero(t);
    return bloco + Modulo11(bloco, 9);
}

// ----- CNAB 240 -----
//
// The headers name the collection by the agreement: at 33-52 the agreement
// N(9), "0014" (collection), the carteira N(2), its variation (3) and two
// blanks, where the frame has the beneficiary code. Segment P registers the
// nosso número as the slip carries it (NossoNumeroRegistrado).

// The carteira and its variation as the account gives them (CarteiraLida:
// "019" when it gives none), the same the CNAB 400 detail declares.
cnab::Bloco<40> TBanco001::ContaHeaderArquivo240(const Ctx& c) const
{
    using namespace cnab::blocos;
    const TCarteira carteira = CarteiraLida(c.titulo);
    return Num<9>(c.conta().Convenio) + Lit("0014") + Num<2>(carteira.Carteira) + Num<3>(carteira.Variacao) +
           Brancos<2>() + ContaPadrao240(c.conta());
}

cnab::Bloco<74> TBanco001::ReservadoHeaderArquivo240(const Ctx&) const
{
    return ReservadoComCsp240();
}

// 38-57: the number as the slip carries it, left-aligned, blanks after it.
cnab::Bloco<40> TBanco001::ContaNossoNumeroP240(const Ctx& c) const
{
    using namespace cnab::blocos;
    return ContaPadrao240(c.conta()) + Alfa<20>(NossoNumeroRegistrado(c.titulo));
}

// 63-72 SeuNumero N(10), 73-77 "00000".
cnab::Bloco<15> TBanco001::DocumentoP240(const Ctx& c) const
{
    using namespace cnab::blocos;
    return Num<10>(c.titulo.SeuNumero) + Zeros<5>();
}

// 224 "0" (no write-off instruction) and 225-227 "000" (no days).
cnab::Bloco<4> TBanco001::BaixaP240(const Ctx&) const
{
    return cnab::blocos::Zeros<4>();
}

// 230-239 the contract of the credit operation, zeros (none); 240 blank.
cnab::Bloco<11> TBanco001::ReservadoP240() const
{
    using namespace cnab::blocos;
    return Zeros<10>() + Brancos<1>();
}

// 210-212 the clearing bank of the correspondent, "000" (none); then blanks.
cnab::Bloco<31> TBanco001::ReservadoQ240() const
{
    using namespace cnab::blocos;
    return Zeros<3>() + Brancos<28>();
}

// The beneficiary code as 33-48 hold it, and the agreement of 33-41 (the
// header of a return names the collection as the remittance's does).
void TBanco001::LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const
{
    cedente.CodigoCedente = header.campo(33, 16).texto();
    cedente.ContaBancaria.Convenio = bancos::SemZerosAEsquerda(header.trecho(33, 9));
}

void TBanco001::LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const
{
    TBancoFebraban240::LerSegmentoT240(t, titulo);
    titulo.NossoNumero = NossoNumeroDoRetorno240(titulo.NossoNumero, titulo.Cedente.ContaBancaria.Convenio);
}

QString TBanco001::NossoNumeroDoRetorno240(const QString& identificacao, QStringView convenio)
{
    if (identificacao.size() != 12 || !bancos::SoDigitos(identificacao))
        return identificacao;
    const QString bloco = identificacao.left(11);
    const QStringView c = convenio.trimmed();
    if (c.isEmpty() || c.size() > 6 || !bancos::SoDigitos(c) || c == u"0")
        return bloco;
    const QString frente = CampoN(c.toString(), c.size() <= 4 ? 4 : 6);
    return bloco.startsWith(frente) ? bloco.mid(frente.size()) : bloco;
}

NIVO_REGISTRAR_BANCO(001, TBanco001)
