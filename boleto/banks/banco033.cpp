#include "boleto/banks/banco033.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"

namespace {

using R = cnab::Campo<TTitulo>;

// The slip and the barcode show the nosso número in 12 digits: a longer one
// would be cut there while the remittance registered it whole, and the bank
// could not tie the payment to the title. Zeros in front lose nothing.
void conferirNossoNumero(const TTitulo& t)
{
    QStringView n = QStringView(t.NossoNumero).trimmed();
    while (n.size() > 1 && n.front() == u'0')
        n = n.mid(1);
    if (n.size() > 12)
        throw ErroBoleto(QStringLiteral("O nosso número do título (Nosso número: %1) tem %2 dígitos; o boleto e o "
                                        "arquivo remessa do Santander aceitam no máximo 12.")
                             .arg(t.NossoNumero)
                             .arg(n.size()));
}

// The beneficiary code in the barcode's seven digits. A longer code is
// refused: cut, it would name another beneficiary.
void conferirCodigoBeneficiario(const TTitulo& t, const TBancoBase& banco)
{
    QStringView c = QStringView(t.Cedente.CodigoCedente).trimmed();
    while (c.size() > 1 && c.front() == u'0')
        c = c.mid(1);
    if (c.size() > 7)
        throw ErroBoleto(QStringLiteral("O código do beneficiário %1 tem %2 dígitos; o código de barras do banco "
                                        "%3 - %4 aceita no máximo 7 dígitos.")
                             .arg(t.Cedente.CodigoCedente)
                             .arg(c.size())
                             .arg(banco.Codigo(), banco.GetNomeBanco()));
}

QString codigoBeneficiario(const TTitulo& t, const TBancoBase& banco)
{
    conferirCodigoBeneficiario(t, banco);
    return CampoN(t.Cedente.CodigoCedente, 7);
}

// The fields of a segment T this bank returns. The identification of the
// title at 41-53 is the 13-position field that segment P registered at 45-57.
constexpr auto LeituraT = cnab::leitura<240>(
    R::num(16, 2,
           [](TTitulo& t, const cnab::Lido& v) {
               const int codigo = int(v.inteiro()); // blanks or letters refuse the line
               t.OcorrenciaOriginal = v.texto();
               t.DescricaoOcorrenciaOriginal = TBanco033::VerificaOcorrenciaOriginal(v.bruto(), laCNAB240);
               t.TipoOcorrencia = febraban::OcorrenciaRetornoCnab240(codigo);
           }),
    R::alfa(41, 13, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
    R::alfa(55, 15, [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.aparado(); }),
    R::ddmmaaaa(70, 8, [](TTitulo& t, const cnab::Lido& v) { t.DataVencimento = v.data(); }),
    R::centavos(78, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valorOuZero(); }),
    R::alfa(
        128, 1,
        [](TTitulo& t, const cnab::Lido& v) { t.Sacado.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"1", u"2"); }),
    R::num(129, 15, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.NumeroCPFCGC = bancos::DocumentoLido(v.bruto()); }),
    R::alfa(144, 40, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.Nome = v.aparado(); }),
    R::centavos(194, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valorOuZero(); }),
    R::alfa(209, 10, [](TTitulo& t, const cnab::Lido& v) {
        t.MotivoRejeicaoComando = v.aparado();
        const QString& motivo = t.MotivoRejeicaoComando;
        // Where the occurrence has reasons, a field that is not a number
        // refuses the line.
        if (TBanco033::OcorrenciaTemMotivos(t.OcorrenciaOriginal) && !motivo.isEmpty() && motivo != u"00")
            v.inteiro();
        t.DescricaoMotivoRejeicaoComando =
            TBanco033::VerificaMotivoRejeicaoComando(t.OcorrenciaOriginal, motivo, laCNAB240);
    }));

} // namespace

QString TBanco033::GetNomeBanco() const
{
    return QStringLiteral("BANESPA");
}

std::uint8_t TBanco033::GetImagem() const
{
    return 12;
}

QString TBanco033::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    // Over the whole number as the barcode and segment P carry it (twelve
    // digits, weights 2 to 9 repeating): the bank checks the digit against all
    // of it, not only its last seven digits.
    conferirNossoNumero(t);
    return Modulo11(CampoN(t.NossoNumero, 12), 9);
}

void TBanco033::MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const
{
    if (t.Carteira.size() != 3 || !bancos::SoDigitos(t.Carteira))
        throw ErroBoleto(QStringLiteral("A carteira \"%1\" do título (Nosso número: %2) não serve ao código de barras "
                                        "do Santander, que exige uma carteira de 3 algarismos (por exemplo 101).")
                             .arg(t.Carteira, t.NossoNumero));
    conferirNossoNumero(t);
    conferirCodigoBeneficiario(t, *this);
    // Built on the stack; the number's digit is summed over the same twelve
    // digits CalcularDigitoNossoNumero reads.
    using namespace cnab::blocos;
    const cnab::Bloco<12> numero = Num<12>(t.NossoNumero);
    const cnab::Bloco<1> digito = Caractere(QChar(char16_t(u'0' + Modulo11Numero(numero.vista(), 9))));
    campo << (Lit("9") + Num<7>(t.Cedente.CodigoCedente) + numero + digito + Lit("0") + Fixo<3>(t.Carteira, "carteira"))
                 .vista();
}

void TBanco033::FormatarBoleto(TTitulo& t, QString& agenciaCodigo, QString& nossoNumero, QString& carteira,
                               QString& especie) const
{
    const TContaBancaria& conta = t.Cedente.ContaBancaria;
    agenciaCodigo = CampoN(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + codigoBeneficiario(t, *this);
    nossoNumero = CampoN(t.NossoNumero, 12) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoA(t.Carteira, 3);
    especie.clear();
}

bool TBanco033::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    remessa.LayoutArquivo = laCNAB240;
    return GerarRemessaCNAB240(remessa, linhas);
}

bool TBanco033::GerarRemessaCNAB240(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    if (remessa.LayoutArquivo != laCNAB240)
        throw ErroBoleto(
            QStringLiteral("CNAB240 é o único layout disponível para o banco %1 - %2").arg(Codigo(), GetNomeBanco()));
    return GerarRemessaCnab240(remessa, linhas);
}

bool TBanco033::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw mensagens::retornoVazio();
    const qsizetype tamanho = linhas.tamanho(0);
    if (tamanho != 240) {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroInvalido(tamanho);
    }
    remessa.LayoutArquivo = laCNAB240;
    LerRetornoCnab240(remessa, linhas);
    return true;
}

// ----- CNAB 240 remittance -----

using namespace cnab::blocos;

// 9-16 blanks, 17 the beneficiary's kind, 18-32 CPF/CNPJ N(15).
cnab::Bloco<24> TBanco033::InscricaoHeaderArquivo240(const Ctx& c) const
{
    return Brancos<8>() +
           Fixo<1>(bancos::CodigoInscricao(c.cedente().TipoInscricao, u"1", u"2", u"3"), "tipo de inscrição") +
           Num<15>(c.cedente().NumeroCPFCGC);
}

// 33-36 agency N(4), 37-47 beneficiary code N(11), 48-72 blanks.
cnab::Bloco<40> TBanco033::ContaHeaderArquivo240(const Ctx& c) const
{
    return Num<4>(c.conta().CodigoAgencia) + Num<11>(c.cedente().CodigoCedente) + Brancos<25>();
}

QString TBanco033::NomeBancoArquivo240() const
{
    return QStringLiteral("Banco Santander");
}

cnab::Bloco<6> TBanco033::HoraArquivo240(const Ctx&) const
{
    return Brancos<6>();
}

cnab::Bloco<3> TBanco033::VersaoArquivo240() const
{
    return Lit("040");
}

cnab::Bloco<74> TBanco033::ReservadoHeaderArquivo240(const Ctx&) const
{
    return Brancos<74>();
}

// 12-13 blanks, 14-16 "030".
cnab::Bloco<5> TBanco033::VersaoLote240() const
{
    return Lit("  030");
}

// 34-53 blanks, 54-57 agency N(4), 58-68 beneficiary code N(11), 69-73 blanks.
cnab::Bloco<40> TBanco033::ContaHeaderLote240(const Ctx& c) const
{
    return Brancos<20>() + Num<4>(c.conta().CodigoAgencia) + Num<11>(c.cedente().CodigoCedente) + Brancos<5>();
}

// 104-143 characters 1-40 of the first title's instructions (lines joined by
// line breaks), 144-183 what follows them, each A(40).
cnab::Bloco<80> TBanco033::MensagensLote240(const Ctx& c) const
{
    const QString texto = c.titulo.Instrucoes.join(QStringLiteral("\r\n"));
    return Alfa<40>(QStringView(texto).mid(0, 40)) + Alfa<40>(QStringView(texto).mid(40, 80));
}

cnab::Bloco<41> TBanco033::ReservadoHeaderLote240(const Ctx&) const
{
    return Brancos<41>();
}

// 18-21 agency N(4), 22-31 account N(10), 32 its digit, 33-41 account N(9),
// 42 its digit, 43-44 blanks, 45-57 the nosso número N(13).
cnab::Bloco<40> TBanco033::ContaNossoNumeroP240(const Ctx& c) const
{
    conferirNossoNumero(c.titulo);
    const TContaBancaria& conta = c.conta();
    const cnab::Bloco<1> digito = Num<1>(conta.DigitoConta);
    return Num<4>(conta.CodigoAgencia) + Num<10>(conta.NumeroConta) + digito + Num<9>(conta.NumeroConta) + digito +
           Brancos<2>() + Num<13>(c.titulo.NossoNumero);
}

cnab::Bloco<2> TBanco033::EmissaoP240(const Ctx&) const
{
    return Brancos<2>();
}

// 63-77 SeuNumero A(15).
cnab::Bloco<15> TBanco033::DocumentoP240(const Ctx& c) const
{
    return Alfa<15>(c.titulo.SeuNumero);
}

cnab::Bloco<1> TBanco033::SemJurosP240() const
{
    return Lit("3");
}

cnab::Bloco<1> TBanco033::SemProtestoP240() const
{
    return Lit("0");
}

cnab::Bloco<2> TBanco033::MoedaP240() const
{
    return Lit("00");
}

// 210-221 four times "000", 222-240 blanks.
cnab::Bloco<31> TBanco033::ReservadoQ240() const
{
    return Zeros<12>() + Brancos<19>();
}

cnab::Bloco<217> TBanco033::TotaisTrailerLote240() const
{
    return Brancos<217>();
}

// ----- CNAB 240 return -----

// Kind 17, CPF/CNPJ 18-32, bank 1-3, agency 33-36 and digit 37, account 38-46
// and digit 47, name 73-102; the file's date 144-151 and number 158-163.
void TBanco033::LerHeaderRetorno240(const cnab::Linha& header, const cnab::Linha&, TRemessa& remessa,
                                    TTitulo& base) const
{
    TCedente& cedente = base.Cedente;
    cedente.TipoInscricao = bancos::InscricaoLida(header.trecho(17, 1), u"1", u"2");
    cedente.NumeroCPFCGC = bancos::DocumentoLido(header.trecho(18, 15));
    TContaBancaria& conta = cedente.ContaBancaria;
    conta.Banco.setCodigo(header.trecho(1, 3));
    conta.CodigoAgencia = header.campo(33, 4).texto();
    conta.DigitoAgencia = header.campo(37, 1).texto();
    conta.NumeroConta = header.campo(38, 9).texto();
    conta.DigitoConta = header.campo(47, 1).texto();
    cedente.Nome = header.campo(73, 30).aparado();

    remessa.DataArquivo = QDateTime(header.campo(144, 8, cnab::Formato::DDMMAAAA).data(), QTime(0, 0));
    const cnab::Lido numero = header.campo(158, 6, cnab::Formato::N);
    remessa.NumeroArquivo = numero.emBranco() ? 0 : int(numero.inteiro());
}

void TBanco033::LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const
{
    cnab::Ler(LeituraT, t, titulo);
}

// The frame's segment U (amounts, the amount paid at 78-92, occurrence date);
// the date at 146-153 is the credit and write-off date of a payment only.
void TBanco033::LerSegmentoU240(const cnab::Linha& u, TTitulo& titulo) const
{
    TBancoFebraban240::LerSegmentoU240(u, titulo);
    if (titulo.TipoOcorrencia == toRetornoLiquidado)
        titulo.DataBaixa = titulo.DataCredito;
    else
        titulo.DataCredito = QDate();
}

NIVO_REGISTRAR_BANCO(033, TBanco033)
