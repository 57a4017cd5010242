#include "boleto/motor/carteira.h"

#include "boleto/motor/banco_base.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/titulo.h"

#include <utility>

namespace {

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool letraOuDigito(QChar c)
{
    return digito(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

qsizetype digitosEmSequencia(QStringView s, qsizetype de)
{
    qsizetype i = de;
    while (i < s.size() && digito(s[i]))
        ++i;
    return i - de;
}

// Characters that count towards the width: a number's zeros in front do not.
qsizetype largura(QStringView s)
{
    bool soDigitos = true;
    for (QChar c : s)
        soDigitos = soDigitos && digito(c);
    if (!soDigitos)
        return s.size();
    qsizetype i = 0;
    while (i + 1 < s.size() && s[i] == u'0')
        ++i;
    return s.size() - i;
}

QString plural(int n, const char* um, const char* varios)
{
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? um : varios);
}

QString oQueOBancoLe(const TRegraCarteira& r)
{
    const QString exemplo = QString::fromUtf16(r.exemplo);
    switch (r.tipo) {
    case TRegraCarteira::Tipo::ComVariacao:
        return QStringLiteral("digite os 2 algarismos da carteira e, se houver, os 3 da variação (por exemplo 17, "
                              "17/019, 17-019, 17 019 ou 17019).");
    case TRegraCarteira::Tipo::Numero:
        return QStringLiteral("digite só o número da carteira, com %1%2 (por exemplo %3).")
            .arg(r.exata ? QString() : QStringLiteral("até "), plural(r.largura, "algarismo", "algarismos"), exemplo);
    case TRegraCarteira::Tipo::Codigo:
        return QStringLiteral("digite só a carteira, com %1%2 (por exemplo %3).")
            .arg(r.exata ? QString() : QStringLiteral("até "),
                 plural(r.largura, "letra ou algarismo", "letras ou algarismos"), exemplo);
    case TRegraCarteira::Tipo::Livre:
        break;
    }
    return {};
}

// Banco do Brasil: 2 digits, then optionally a sign ("/" or "-") or blanks,
// and the variation's 3 digits.
bool lerComVariacao(QStringView s, TCarteira& c)
{
    if (digitosEmSequencia(s, 0) == 5 && s.size() == 5) {
        c.Carteira = s.first(2).toString();
        c.Variacao = s.sliced(2).toString();
        return true;
    }
    if (digitosEmSequencia(s, 0) != 2)
        return false;
    c.Carteira = s.first(2).toString();
    if (s.size() == 2)
        return true;
    qsizetype i = 2;
    bool separado = false;
    while (i < s.size() && s[i] == u' ') {
        ++i;
        separado = true;
    }
    if (i < s.size() && (s[i] == u'/' || s[i] == u'-')) {
        ++i;
        separado = true;
        while (i < s.size() && s[i] == u' ')
            ++i;
    }
    if (!separado || digitosEmSequencia(s, i) != 3 || i + 3 != s.size())
        return false;
    c.Variacao = s.sliced(i).toString();
    return true;
}

} // namespace

TLeituraCarteira LerCarteira(const TRegraCarteira& regra, QStringView texto, const QString& banco)
{
    TLeituraCarteira r;
    const QStringView s = texto.trimmed();
    if (s.isEmpty() || regra.tipo == TRegraCarteira::Tipo::Livre) {
        r.carteira.Carteira = s.toString();
        return r;
    }
    bool lida = false;
    switch (regra.tipo) {
    case TRegraCarteira::Tipo::ComVariacao:
        lida = lerComVariacao(s, r.carteira);
        break;
    case TRegraCarteira::Tipo::Numero:
    case TRegraCarteira::Tipo::Codigo: {
        lida = true;
        for (QChar c : s)
            lida = lida && (regra.tipo == TRegraCarteira::Tipo::Numero ? digito(c) : letraOuDigito(c));
        lida = lida && (regra.exata ? s.size() == regra.largura : largura(s) <= regra.largura);
        if (lida)
            r.carteira.Carteira = s.toString();
        break;
    }
    case TRegraCarteira::Tipo::Livre:
        break;
    }
    if (!lida) {
        r.carteira = {};
        r.motivo = QStringLiteral("A carteira \"%1\" não pode ser lida pelo banco %2: %3")
                       .arg(texto.toString(), banco, oQueOBancoLe(regra));
    }
    return r;
}

namespace {

QString nomeDoBanco(const TBancoBase& banco)
{
    return banco.Codigo() + QStringLiteral(" - ") + banco.GetNomeBanco();
}

} // namespace

TLeituraCarteira LerCarteiraDoBanco(QStringView codigoBanco, QStringView texto)
{
    const TBancoBase* banco = ProcurarBanco(CodigoBancoFormatado(codigoBanco.trimmed()));
    if (!banco)
        return LerCarteira(TRegraCarteira{}, texto, QString());
    return LerCarteira(banco->RegraCarteira(), texto, nomeDoBanco(*banco));
}

TCarteira CarteiraDoTitulo(const TTitulo& titulo, const TBancoBase& banco)
{
    const TRegraCarteira regra = banco.RegraCarteira();
    if (regra.tipo == TRegraCarteira::Tipo::Livre)
        return TCarteira{titulo.Carteira.trimmed(), {}};
    TLeituraCarteira l = LerCarteira(regra, titulo.Carteira, nomeDoBanco(banco));
    if (!l.lida())
        throw ErroBoleto(l.motivo);
    return std::move(l.carteira);
}

TCarteira CarteiraDoTitulo(const TTitulo& titulo)
{
    const QString& codigo = titulo.Cedente.ContaBancaria.Banco.Codigo();
    const TBancoBase* banco = ProcurarBanco(codigo.isEmpty() ? QStringView(u"000") : QStringView(codigo));
    if (!banco)
        return TCarteira{titulo.Carteira.trimmed(), {}};
    return CarteiraDoTitulo(titulo, *banco);
}
