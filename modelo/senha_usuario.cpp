#include "modelo/senha_usuario.h"

#include "modelo/atualiza_ambiente.h"
#include "platform/os/senhas.h"
#include "platform/text/win1252.h"

#include <QtCore/QSettings>

namespace senha_antiga {

Constantes lerConstantes()
{
    Constantes c;
    QSettings ini(atualizacao::arquivoConfiguracao(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("SenhaAntiga"));
    auto ler = [&](const char* nome, quint16 padrao) {
        bool ok = false;
        const uint v = ini.value(QLatin1String(nome)).toUInt(&ok);
        return (ok && v <= 0xFFFF) ? quint16(v) : padrao;
    };
    c.chaveInicial = ler("ChaveInicial", c.chaveInicial);
    c.somador = ler("Somador", c.somador);
    c.multiplicador = ler("Multiplicador", c.multiplicador);
    return c;
}

QString cifrar(const QString& senha, const Constantes& c)
{
    const QByteArray bytes = win1252::codificar(senha.left(8));
    QByteArray saida(bytes.size(), '\0');
    quint16 chave = c.chaveInicial;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 produzido = quint8(bytes[i]) ^ quint8(chave >> 8);
        saida[i] = char(produzido);
        chave = quint16(c.somador + c.multiplicador * quint16(chave + produzido));
    }
    return win1252::decodificar(saida);
}

} // namespace senha_antiga

QString ProtegeSenha(const QString& senha)
{
    return senhas::gerarHash(senha);
}

bool SenhaNaFormaAntiga(const QString& armazenada)
{
    return !armazenada.isEmpty() && !senhas::ehHash(armazenada);
}

bool ConfereSenha(const QString& digitada, const QString& armazenada)
{
    if (armazenada.isEmpty())
        return digitada.isEmpty();
    if (senhas::ehHash(armazenada))
        return senhas::conferir(armazenada, digitada);
    return senha_antiga::cifrar(digitada, senha_antiga::lerConstantes()) == armazenada;
}
