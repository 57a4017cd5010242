#include "boleto/banks/comum_bancos.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/titulo.h"

namespace bancos {

namespace {

int diasApos(const QDate& vencimento, const QDate& data)
{
    return int(vencimento.daysTo(data));
}

[[noreturn]] void recusarDias(const TTitulo& t, const QString& oque, int dias, int maximo)
{
    throw ErroBoleto(QStringLiteral("O título (Nosso Número: %1 / Seu número: %2) pede %3 %4 dias após o vencimento; "
                                    "o arquivo remessa aceita no máximo %5 dias.")
                         .arg(t.NossoNumero, t.SeuNumero, oque)
                         .arg(dias)
                         .arg(maximo));
}

} // namespace

QString CodigoInscricao(TTipoInscricao tipo, QStringView fisica, QStringView juridica, QStringView outro)
{
    switch (tipo) {
    case tiPessoaFisica:
        return fisica.toString();
    case tiPessoaJuridica:
        return juridica.toString();
    case tiOutro:
        break;
    }
    return outro.toString();
}

TTipoInscricao InscricaoLida(QStringView codigo, QStringView fisica, QStringView juridica)
{
    if (codigo == fisica)
        return tiPessoaFisica;
    if (codigo == juridica)
        return tiPessoaJuridica;
    return tiOutro;
}

bool EhLiquidacao(TTipoOcorrencia tipo)
{
    return tipo == toRetornoLiquidado || tipo == toRetornoLiquidadoEmCartorio ||
           tipo == toRetornoLiquidadoSemRegistro || tipo == toRetornoLiquidadoPorConta;
}

int NumeroDoCodigo(QStringView codigo)
{
    const QStringView t = codigo.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return -1;
    int n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool SoDigitos(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString SemZerosAEsquerda(QStringView campo)
{
    QStringView t = campo.trimmed();
    while (t.size() > 1 && t.front() == u'0')
        t = t.mid(1);
    return t.toString();
}

QString EnderecoSacado(const TEndereco& e)
{
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

QString DocumentoLido(QStringView campo)
{
    QStringView t = campo.trimmed();
    if (t.size() == 15 && t.front() == u'0')
        t = t.mid(1);
    return t.toString();
}

bool TemProtesto(const TTitulo& t)
{
    return t.DataProtesto.isValid() && t.DataVencimento.isValid() && t.DataProtesto > t.DataVencimento;
}

int DiasProtesto(const TTitulo& t, int maximo)
{
    if (!TemProtesto(t))
        return 0;
    const int dias = diasApos(t.DataVencimento, t.DataProtesto);
    if (dias > maximo)
        recusarDias(t, QStringLiteral("protesto"), dias, maximo);
    return dias;
}

bool TemBaixa(const TTitulo& t)
{
    return t.DataBaixa.isValid() && t.DataVencimento.isValid() && t.DataBaixa > t.DataVencimento;
}

int DiasBaixa(const TTitulo& t, int maximo)
{
    if (!TemBaixa(t))
        return 0;
    const int dias = diasApos(t.DataVencimento, t.DataBaixa);
    if (dias > maximo)
        recusarDias(t, QStringLiteral("baixa"), dias, maximo);
    return dias;
}

namespace {

// The nosso número's digits without its zeros in front.
QStringView digitosSignificativos(const QString& nossoNumero)
{
    QStringView n = QStringView(nossoNumero).trimmed();
    while (n.size() > 1 && n.front() == u'0')
        n = n.mid(1);
    return n;
}

} // namespace

Currency ValorPagoLido(const TTitulo& titulo, const registro::Lido& campo)
{
    if (EhLiquidacao(titulo.TipoOcorrencia))
        return campo.valor(); // blanks or anything but digits refuse the line
    return SoDigitos(campo.bruto().trimmed()) ? campo.valor() : Currency();
}

void ConferirNossoNumeroNoBoleto(const TTitulo& titulo, int maximo, const QString& codigo, const QString& nome)
{
    const QStringView n = digitosSignificativos(titulo.NossoNumero);
    if (n.size() > maximo)
        throw ErroBoleto(QStringLiteral("O nosso número do título (Nosso número: %1) tem %2 dígitos; o código de "
                                        "barras do banco %3 - %4 aceita no máximo %5 dígitos.")
                             .arg(titulo.NossoNumero)
                             .arg(n.size())
                             .arg(codigo, nome)
                             .arg(maximo));
}

void ConferirDigitosNossoNumero(const TTitulo& titulo, int maximo)
{
    const QStringView n = digitosSignificativos(titulo.NossoNumero);
    if (n.size() > maximo)
        throw ErroBoleto(QStringLiteral("O nosso número do título (Nosso número: %1) tem %2 dígitos; o arquivo "
                                        "remessa aceita no máximo %3 dígitos.")
                             .arg(titulo.NossoNumero)
                             .arg(n.size())
                             .arg(maximo));
}

} // namespace bancos
