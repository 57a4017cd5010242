#include "modelo/configuracao_banco.h"

#include "platform/os/programa.h"
#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <optional>

namespace configbanco {

ErroConfiguracao::ErroConfiguracao(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{}

namespace {

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// A value as text; QSettings splits a value with commas into a list.
QString texto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString().trimmed();
}

struct Secao {
    QString arquivo;
    QString grupo;                 // as stored in the file
    QMap<QString, QString> chaves; // lower-case key -> value
    QString valor(const char* chave) const { return chaves.value(QString::fromLatin1(chave).toLower()); }
};

// The alias's section in one file, when the file defines it.
std::optional<Secao> procurar(const QString& arquivo, const QString& alias)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return std::nullopt;
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() == QSettings::FormatError)
        throw ErroConfiguracao(QStringLiteral("O arquivo de configuração %1 está mal formado.").arg(nativo(arquivo)));
    for (const QString& grupo : ini.childGroups()) {
        if (grupo.trimmed().compare(alias, Qt::CaseInsensitive) != 0)
            continue;
        Secao s;
        s.arquivo = arquivo;
        s.grupo = grupo;
        ini.beginGroup(grupo);
        for (const QString& chave : ini.childKeys())
            s.chaves.insert(chave.toLower(), texto(ini.value(chave)));
        ini.endGroup();
        return s;
    }
    return std::nullopt;
}

QString pastaAbsoluta(const QString& pasta, const QString& pastaPrograma)
{
    QString p = pasta.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p == QLatin1String("~") || p.startsWith(QLatin1String("~/")))
        p = QDir::homePath() + p.mid(1);
    if (QDir::isRelativePath(p))
        p = QDir(pastaPrograma).filePath(p);
    return QDir::cleanPath(p);
}

LocalBanco deSecao(const QString& alias, const Secao& s, const QString& pastaPrograma)
{
    LocalBanco l;
    l.nome = alias;
    const QString tipo = s.valor("Tipo");
    const QString onde = QStringLiteral("(arquivo %1)").arg(nativo(s.arquivo));
    if (tipo.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        l.tipo = TipoBanco::SQLite;
        const QString pasta = s.valor("Pasta");
        if (pasta.isEmpty())
            throw ErroConfiguracao(QStringLiteral("O alias \"%1\" não informa a pasta de dados %2.").arg(alias, onde));
        l.pasta = pastaAbsoluta(pasta, pastaPrograma);
        return l;
    }
    if (tipo.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0 ||
        tipo.compare(QLatin1String("Postgres"), Qt::CaseInsensitive) == 0) {
        l.tipo = TipoBanco::PostgreSQL;
        l.postgres.host = s.valor("Servidor");
        l.postgres.banco = s.valor("Banco");
        l.postgres.usuario = s.valor("Usuario");
        const QString porta = s.valor("Porta");
        if (!porta.isEmpty()) {
            bool ok = false;
            l.postgres.porta = porta.toInt(&ok);
            if (!ok || l.postgres.porta <= 0 || l.postgres.porta > 65535)
                throw ErroConfiguracao(
                    QStringLiteral("O alias \"%1\" tem uma porta inválida: \"%2\" %3.").arg(alias, porta, onde));
        }
        if (l.postgres.host.isEmpty() || l.postgres.banco.isEmpty())
            throw ErroConfiguracao(
                QStringLiteral("O alias \"%1\" não informa o servidor e o banco de dados PostgreSQL %2.")
                    .arg(alias, onde));
        const QString senha = s.valor("Senha");
        if (!senha.isEmpty()) {
            try {
                l.postgres.senha = segredos::lerArmazenado(senha);
            } catch (const segredos::ErroSegredo& e) {
                throw ErroConfiguracao(
                    QStringLiteral("A senha do alias \"%1\" não pôde ser lida %2: %3").arg(alias, onde, e.mensagem()));
            }
        }
        return l;
    }
    if (tipo.isEmpty())
        throw ErroConfiguracao(
            QStringLiteral("O alias \"%1\" não informa o tipo de banco de dados %2.").arg(alias, onde));
    throw ErroConfiguracao(
        QStringLiteral("O alias \"%1\" tem um tipo de banco de dados desconhecido: \"%2\" %3.").arg(alias, tipo, onde));
}

QString nomeTipo(TipoBanco t)
{
    return t == TipoBanco::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

} // namespace

QString LocalBanco::arquivo() const
{
    return QDir(pasta).filePath(ArquivoDados);
}

QString LocalBanco::descricao() const
{
    if (tipo == TipoBanco::PostgreSQL)
        return QStringLiteral("servidor PostgreSQL %1:%2, banco %3")
            .arg(postgres.host)
            .arg(postgres.porta)
            .arg(postgres.banco);
    return QStringLiteral("pasta %1").arg(nativo(pasta));
}

ArquivosConfiguracao arquivosPadrao()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return {base + QStringLiteral("/nivo/motor.ini"), QStringLiteral("/etc/nivo/motor.ini")};
}

bool ehPasta(const QString& nome)
{
    const QString n = nome.trimmed();
    return n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.startsWith(QLatin1Char('~')) ||
           n.startsWith(QLatin1Char('.'));
}

LocalBanco resolver(const QString& nome, const QString& pastaPrograma, const ArquivosConfiguracao& arquivos)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        throw ErroConfiguracao(QStringLiteral("O nome do banco de dados está vazio."));
    if (ehPasta(n)) {
        LocalBanco l;
        l.nome = n;
        l.pasta = pastaAbsoluta(n, pastaPrograma);
        return l;
    }
    for (const QString& arquivo : {arquivos.usuario, arquivos.sistema}) {
        if (auto s = procurar(arquivo, n))
            return deSecao(n, *s, pastaPrograma);
    }
    if (n.compare(programa::AliasPadrao, Qt::CaseInsensitive) == 0) {
        LocalBanco l;
        l.nome = n;
        l.pasta = QDir::cleanPath(QDir(pastaPrograma).filePath(PastaPadrao));
        l.padrao = true;
        return l;
    }
    QStringList lidos;
    for (const QString& a : {arquivos.usuario, arquivos.sistema})
        if (!a.isEmpty())
            lidos << nativo(a);
    throw ErroConfiguracao(
        QStringLiteral("O alias \"%1\" não está configurado (procurado em %2). "
                       "Use o assistente de rede para configurá-lo.")
            .arg(n, lidos.isEmpty() ? QStringLiteral("nenhum arquivo") : lidos.join(QStringLiteral(" e "))));
}

void gravarAlias(const QString& arquivo, const QString& alias, const EntradaAlias& e)
{
    const QString a = alias.trimmed();
    if (a.isEmpty() || ehPasta(a) || a.contains(QLatin1Char('[')) || a.contains(QLatin1Char(']')))
        throw ErroConfiguracao(QStringLiteral("O nome de alias \"%1\" não é válido.").arg(alias));
    if (!e.senhaArmazenada.isEmpty() && !segredos::ehCifrado(e.senhaArmazenada))
        throw ErroConfiguracao(QStringLiteral("A senha do alias \"%1\" deve ser gravada cifrada.").arg(a));
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    if (!QFileInfo::exists(arquivo)) {
        // Created empty and private first: the settings writer keeps the mode.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            throw ErroConfiguracao(
                QStringLiteral("O arquivo %1 não pôde ser criado: %2").arg(nativo(arquivo), f.errorString()));
        f.close();
    }
    QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QSettings ini(arquivo, QSettings::IniFormat);
    // Any earlier spelling of the same alias goes.
    for (const QString& grupo : ini.childGroups())
        if (grupo.trimmed().compare(a, Qt::CaseInsensitive) == 0)
            ini.remove(grupo);
    ini.beginGroup(a);
    ini.setValue(QStringLiteral("Tipo"), nomeTipo(e.tipo));
    if (e.tipo == TipoBanco::SQLite) {
        ini.setValue(QStringLiteral("Pasta"), e.pasta);
    } else {
        ini.setValue(QStringLiteral("Servidor"), e.servidor);
        ini.setValue(QStringLiteral("Porta"), e.porta);
        ini.setValue(QStringLiteral("Banco"), e.banco);
        ini.setValue(QStringLiteral("Usuario"), e.usuario);
        if (!e.senhaArmazenada.isEmpty())
            ini.setValue(QStringLiteral("Senha"), e.senhaArmazenada);
    }
    ini.endGroup();
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw ErroConfiguracao(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(nativo(arquivo)));
}

} // namespace configbanco
