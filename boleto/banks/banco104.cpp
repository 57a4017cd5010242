#include "boleto/banks/banco104.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/banks/tabelas104.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"

namespace {

// The beneficiary code N(6), in the barcode, on the slip and in the CNAB 240
// files. A longer code is refused: cut, it would name another beneficiary (the
// bank would pay the slip to someone else or refuse the file). `onde` names
// where it does not fit ("o código de barras", "o arquivo remessa").
QString codigoBeneficiario(const TCedente& cedente, const TBancoBase& banco, const char* onde)
{
    QStringView c = QStringView(cedente.CodigoCedente).trimmed();
    while (c.size() > 1 && c.front() == u'0')
        c = c.mid(1);
    if (c.size() > 6)
        throw ErroBoleto(QStringLiteral("O código do beneficiário %1 tem %2 dígitos; %3 do banco %4 - %5 aceita no "
                                        "máximo 6 dígitos.")
                             .arg(cedente.CodigoCedente)
                             .arg(c.size())
                             .arg(QString::fromUtf8(onde), banco.Codigo(), banco.GetNomeBanco()));
    return CampoN(cedente.CodigoCedente, 6);
}

QString codigoNoBoleto(const TCedente& cedente, const TBancoBase& banco)
{
    return codigoBeneficiario(cedente, banco, "o código de barras");
}

} // namespace

QString TBanco104::GetNomeBanco() const
{
    return QStringLiteral("Caixa Econ. Federal");
}

std::uint8_t TBanco104::GetImagem() const
{
    return 4;
}

QString TBanco104::Prefixo(const TTitulo& t)
{
    // The carteira as the file's 107-108 carry it: "1", "01" and "001" alike.
    QStringView c = QStringView(t.Carteira).trimmed();
    while (c.size() > 1 && c.front() == u'0')
        c = c.sliced(1);
    return c == u"1" ? QStringLiteral("14") : QStringLiteral("24");
}

// Over the prefix the title carries, so that the digit printed after
// "24/..." is the digit of that number.
QString TBanco104::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    return Modulo11(Prefixo(t) + CampoN(t.NossoNumero, 15), 9);
}

void TBanco104::MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const
{
    const QString& digito = t.Cedente.DigitoCodigoCedente;
    if (digito.size() != 1 || !digito.front().isDigit())
        throw ErroBoleto(QStringLiteral("O dígito do código do beneficiário da Caixa deve ser um só algarismo; "
                                        "o cadastro tem \"%1\".")
                             .arg(digito));
    bancos::ConferirNossoNumeroNoBoleto(t, 15, Codigo(), GetNomeBanco());
    // Code (6) and its digit, then the fifteen digits of the number in three
    // runs (3, 3, 9), the prefix's two digits after the first two runs; the
    // field's own digit last. Written in place.
    const QString prefixo = Prefixo(t);
    const cnab::Bloco<15> n = cnab::blocos::Num<15>(t.NossoNumero);
    const QStringView v = n.vista();
    campo << codigoNoBoleto(t.Cedente, *this) << digito.front() << v.first(3) << prefixo[0] << v.sliced(3, 3)
          << prefixo[1] << v.sliced(6);
    campo << QChar(char16_t(u'0' + Modulo11Numero(campo.vista(), 9)));
}

void TBanco104::FormatarBoleto(TTitulo& t, QString& agenciaCodigo, QString& nossoNumero, QString& carteira,
                               QString& especie) const
{
    agenciaCodigo = CampoN(t.Cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + codigoNoBoleto(t.Cedente, *this) + u'-' +
                    t.Cedente.DigitoCodigoCedente;
    nossoNumero = Prefixo(t) + u'/' + CampoN(t.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoA(t.Carteira, 2);
    especie = febraban::SiglaEspecieDocumento(t.EspecieDocumento);
}

bool TBanco104::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    return GerarRemessa240Ou400(remessa, linhas,
                                [this](const TRemessa& r, cnab::LinhasRemessa l) { return GerarRemessaCnab400(r, l); });
}

bool TBanco104::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    return LerRetorno240Ou400(remessa, linhas,
                              [this](TRemessa& r, const cnab::LinhasRetorno& l) { LerRetornoCnab400(r, l); });
}

// ----- CNAB 240 -----
//
// Caixa's collection layout (SIGCB, "Leiaute de Arquivos - CNAB240"): the
// beneficiary is named by its six-digit code beside the agency, where the
// FEBRABAN frame has the account, and segment P registers the nosso número
// exactly as the slip carries it: the modality (the prefix "14" or "24") and
// the fifteen digits.

namespace {

using namespace cnab::blocos;
using cnab::Bloco;

Bloco<8> ddmmaaaa(const QDateTime& d)
{
    const QDate data = d.date();
    if (!data.isValid())
        return Zeros<8>();
    return Num<2>(data.day()) + Num<2>(data.month()) + Num<4>(data.year());
}

// Agency N(5) and its digit N(1).
Bloco<6> agencia(const TContaBancaria& conta)
{
    return Num<5>(conta.CodigoAgencia) + Num<1>(conta.DigitoAgencia);
}

// The beneficiary code of the file, six digits (refused when longer).
Bloco<6> codigoNoArquivo(const TCedente& cedente, const TBanco104& banco)
{
    return Fixo<6>(banco.CodigoNoArquivo(cedente), "código do beneficiário");
}

} // namespace

QString TBanco104::CodigoNoArquivo(const TCedente& cedente) const
{
    return codigoBeneficiario(cedente, *this, "o arquivo remessa");
}

// 33-52 zeros, 53-57 agency, 58 its digit, 59-64 beneficiary code, 65-72 zeros.
cnab::Bloco<40> TBanco104::ContaHeaderArquivo240(const Ctx& c) const
{
    return Zeros<20>() + agencia(c.conta()) + codigoNoArquivo(c.cedente(), *this) + Zeros<8>();
}

QString TBanco104::NomeBancoArquivo240() const
{
    return QStringLiteral("CAIXA ECONOMICA FEDERAL");
}

cnab::Bloco<3> TBanco104::VersaoArquivo240() const
{
    return Lit("101");
}

// 167-171 zeros, 172-191 blanks, 192-211 "REMESSA-TESTE" for a test file,
// 212-240 blanks.
cnab::Bloco<74> TBanco104::ReservadoHeaderArquivo240(const Ctx& c) const
{
    const QString teste = c.remessa.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString();
    return Zeros<5>() + Brancos<20>() + Alfa<20>(teste) + Brancos<29>();
}

// 12-13 "00", 14-16 the batch layout version "060".
cnab::Bloco<5> TBanco104::VersaoLote240() const
{
    return Lit("00060");
}

// 34-39 beneficiary code, 40-53 zeros, 54-58 agency, 59 its digit, 60-65 the
// beneficiary code again (the agreement), 66-72 the custom slip model
// (zeros: none), 73 zero.
cnab::Bloco<40> TBanco104::ContaHeaderLote240(const Ctx& c) const
{
    const Bloco<6> codigo = codigoNoArquivo(c.cedente(), *this);
    return codigo + Zeros<14>() + agencia(c.conta()) + codigo + Zeros<8>();
}

// 200-207 the file's date again, then blanks.
cnab::Bloco<41> TBanco104::ReservadoHeaderLote240(const Ctx& c) const
{
    return ddmmaaaa(c.remessa.DataArquivo) + Brancos<33>();
}

// 18-22 agency, 23 its digit, 24-29 beneficiary code, 30-40 zeros, 41-42 the
// modality of the nosso número (the slip's prefix), 43-57 the number N(15).
cnab::Bloco<40> TBanco104::ContaNossoNumeroP240(const Ctx& c) const
{
    bancos::ConferirDigitosNossoNumero(c.titulo, 15);
    return agencia(c.conta()) + codigoNoArquivo(c.cedente(), *this) + Zeros<11>() +
           Fixo<2>(Prefixo(c.titulo), "modalidade do nosso número") + Num<15>(c.titulo.NossoNumero);
}

cnab::Bloco<3> TBanco104::CarteiraP240(const Ctx&) const
{
    return Lit("112");
}

// 63-73 SeuNumero N(11), 74-77 blanks.
cnab::Bloco<15> TBanco104::DocumentoP240(const Ctx& c) const
{
    return Num<11>(c.titulo.SeuNumero) + Brancos<4>();
}

cnab::Bloco<6> TBanco104::AgenciaCobradoraP240() const
{
    return Zeros<6>();
}

cnab::Bloco<2> TBanco104::CodigoEspecie240(TEspecieDocumento especie) const
{
    return especie == edApoliceSeguro ? Lit("20") : TBancoFebraban240::CodigoEspecie240(especie);
}

cnab::Bloco<1> TBanco104::SemJurosP240() const
{
    return Lit("4");
}

QDate TBanco104::DataDescontoP240(const TTitulo& t) const
{
    const QDate d = TBancoFebraban240::DataDescontoP240(t);
    return d.isValid() ? d : t.DataVencimento;
}

int TBanco104::MinimoLinhasRetorno240() const
{
    return 4;
}

// The return's file header names the beneficiary as the remittance's does:
// agency 53-57 and digit 58, code 59-64; it carries no account.
void TBanco104::LerHeaderRetorno240(const cnab::Linha& header, const cnab::Linha& lote, TRemessa& remessa,
                                    TTitulo& base) const
{
    TBancoFebraban240::LerHeaderRetorno240(header, lote, remessa, base);
    base.Cedente.ContaBancaria.NumeroConta.clear();
    base.Cedente.ContaBancaria.DigitoConta.clear();
}

void TBanco104::LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const
{
    cedente.CodigoCedente = header.campo(59, 6).texto();
    cedente.DigitoCodigoCedente.clear();
}

// Segment T: the modality at 40-41 and the fifteen digits at 42-56, one
// position before where segment P registered them.
QString TBanco104::NossoNumeroT240(const cnab::Linha& t) const
{
    return t.campo(42, 15).texto();
}

void TBanco104::LerDocumentoT240(const cnab::Linha& t, TTitulo& titulo) const
{
    titulo.SeuNumero = t.campo(59, 11).texto();
}

void TBanco104::LerOcorrenciaT240(const cnab::Linha& t, TTitulo& titulo) const
{
    const cnab::Lido codigo = t.campo(16, 2, cnab::Formato::N);
    titulo.OcorrenciaOriginal = codigo.texto();
    titulo.TipoOcorrencia = febraban::OcorrenciaRetornoCnab240(int(codigo.inteiro()));
    if (titulo.TipoOcorrencia == toRetornoRegistroRecusado || titulo.TipoOcorrencia == toRetornoComandoRecusado) {
        const cnab::Lido motivo = t.campo(214, 2, cnab::Formato::N);
        motivo.inteiro(); // a reason that is no number refuses the line
        titulo.MotivoRejeicaoComando = tabelas104::MotivoRejeicaoCnab240(motivo.bruto());
    }
}

NIVO_REGISTRAR_BANCO(104, TBanco104)
