#include "billing/banks/banco104.h"

#include "billing/banks/comum_bancos.h"
#include "billing/banks/tabelas104.h"
#include "billing/motor/cnab.h"
#include "billing/motor/erro_boleto.h"
#include "billing/motor/registro_bancos.h"
#include "billing/motor/remessa.h"
#include "billing/motor/rotinas.h"
#include "billing/motor/tabelas_febraban.h"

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
    return (t.Carteira == u"01" || t.Carteira == u"1") ? QStringLiteral("14") : QStringLiteral("24");
}

QString TBanco104::DigitoAgenciaConta(const TContaBancaria& conta)
{
    return Modulo11(CampoN(conta.CodigoAgencia, 5) + CampoN(conta.NumeroConta, 12), 9);
}

// Over the prefix the title carries, so that the digit printed after
// "24/..." is the digit of that number.
QString TBanco104::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    return Modulo11(Prefixo(t) + CampoN(t.NossoNumero, 15), 9);
}

QString TBanco104::GetCampoLivreCodigoBarra(const TTitulo& t) const
{
    const QString& digito = t.Cedente.DigitoCodigoCedente;
    if (digito.size() != 1 || !digito.front().isDigit())
        throw ErroBoleto(QStringLiteral("O dígito do código do beneficiário da Caixa deve ser um só algarismo; "
                                        "o cadastro tem \"%1\".")
                             .arg(digito));
    bancos::ConferirNossoNumeroNoBoleto(t, 15, Codigo(), GetNomeBanco());
    const QString prefixo = Prefixo(t);
    const QString n = prefixo + CampoN(t.NossoNumero, 15);
    const QString campo =
        CampoN(t.Cedente.CodigoCedente, 6) + digito + n.mid(2, 3) + prefixo[0] + n.mid(5, 3) + prefixo[1] + n.mid(8, 9);
    return campo + Modulo11(campo, 9);
}

void TBanco104::FormatarBoleto(TTitulo& t, QString& agenciaCodigo, QString& nossoNumero, QString& carteira,
                               QString& especie) const
{
    agenciaCodigo = CampoN(t.Cedente.ContaBancaria.CodigoAgencia, 4) + u'/' + CampoN(t.Cedente.CodigoCedente, 6) +
                    u'-' + t.Cedente.DigitoCodigoCedente;
    nossoNumero = Prefixo(t) + u'/' + CampoN(t.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = CampoA(t.Carteira, 2);
    especie = febraban::SiglaEspecieDocumento(t.EspecieDocumento);
}

bool TBanco104::GerarRemessa(TRemessa& remessa, QStringList& linhas) const
{
    return GerarRemessa240Ou400(remessa, linhas,
                                [this](const TRemessa& r, QStringList& l) { return GerarRemessaCnab400(r, l); });
}

bool TBanco104::LerRetorno(TRemessa& remessa, const QStringList& linhas) const
{
    return LerRetorno240Ou400(remessa, linhas, [this](TRemessa& r, const QStringList& l) { LerRetornoCnab400(r, l); });
}

// ----- CNAB 240 -----

namespace {

// Agency N(5), digit, account N(12), digit, agency-and-account digit (20).
QString contaCaixa(const TContaBancaria& conta)
{
    return CampoN(conta.CodigoAgencia, 5) + CampoN(conta.DigitoAgencia, 1) + CampoN(conta.NumeroConta, 12) +
           CampoN(conta.DigitoConta, 1) + TBanco104::DigitoAgenciaConta(conta);
}

QString ddmmaaaa(const QDateTime& d)
{
    return d.date().isValid() ? d.date().toString(u"ddMMyyyy") : QStringLiteral("00000000");
}

} // namespace

// 33-36 agency N(4), 37-47 beneficiary code N(11), 48 its digit, 49-52 blanks,
// then the account block.
QString TBanco104::ContaHeaderArquivo240(const Ctx& c) const
{
    return CampoN(c.conta().CodigoAgencia, 4) + CampoN(c.cedente().CodigoCedente, 11) +
           CampoN(c.cedente().DigitoCodigoCedente, 1) + QString(4, u' ') + contaCaixa(c.conta());
}

QString TBanco104::NomeBancoArquivo240() const
{
    return QStringLiteral("CAIXA ECONOMICA FEDERAL");
}

// 167-171 zeros, 172-191 blanks, 192-211 "REMESSA-TESTE" for a test file,
// 212-240 blanks.
QString TBanco104::ReservadoHeaderArquivo240(const Ctx& c) const
{
    const QString teste = c.remessa.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString();
    return QStringLiteral("00000") + QString(20, u' ') + CampoA(teste, 20) + QString(29, u' ');
}

// 200-207 the file's date again, then blanks.
QString TBanco104::ReservadoHeaderLote240(const Ctx& c) const
{
    return ddmmaaaa(c.remessa.DataArquivo) + QString(33, u' ');
}

// 18-37 the account block, 38-46 blanks, 47-57 the nosso número N(11).
QString TBanco104::ContaNossoNumeroP240(const Ctx& c) const
{
    bancos::ConferirDigitosNossoNumero(c.titulo, 11);
    return contaCaixa(c.conta()) + QString(9, u' ') + CampoN(c.titulo.NossoNumero, 11);
}

QString TBanco104::CarteiraP240(const Ctx&) const
{
    return QStringLiteral("112");
}

// 63-73 SeuNumero N(11), 74-77 blanks.
QString TBanco104::DocumentoP240(const Ctx& c) const
{
    return CampoN(c.titulo.SeuNumero, 11) + QString(4, u' ');
}

QString TBanco104::AgenciaCobradoraP240() const
{
    return QStringLiteral("000000");
}

QString TBanco104::CodigoEspecie240(TEspecieDocumento especie) const
{
    return especie == edApoliceSeguro ? QStringLiteral("20") : febraban::CodigoEspecieCnab240(especie);
}

QString TBanco104::SemJurosP240() const
{
    return QStringLiteral("4");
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

void TBanco104::LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const
{
    cedente.CodigoCedente = header.campo(33, 15).texto();
    cedente.DigitoCodigoCedente = header.campo(48, 1).texto();
}

// Where segment P registered it: 47-57, eleven digits.
QString TBanco104::NossoNumeroT240(const cnab::Linha& t) const
{
    return t.campo(47, 11).texto();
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
