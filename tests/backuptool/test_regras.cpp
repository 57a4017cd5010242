// The backup utility's rules without a window: the folder copy and its
// collision names, the remote name, the host line, when the daily backup is
// due, and the start at logon.
#include "backuptool/backup_regras.h"
#include "tests/support/disco_cheio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace salvex;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

void escrever(const QString& caminho, const QByteArray& dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << s(caminho);
    f.write(dados);
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class Copia : public ::testing::Test {
protected:
    void SetUp() override
    {
        origem = QDir(raiz.path()).filePath(QStringLiteral("Banco"));
        escrever(origem + QStringLiteral("/nivo.sqlite3"), "dados");
        escrever(origem + QStringLiteral("/sub/fotos/casa.jpg"), "foto");
        escrever(origem + QStringLiteral("/.oculto"), "x");
    }
    void confereCopia(const QString& pasta)
    {
        EXPECT_EQ(ler(pasta + QStringLiteral("/nivo.sqlite3")), QByteArray("dados"));
        EXPECT_EQ(ler(pasta + QStringLiteral("/sub/fotos/casa.jpg")), QByteArray("foto"));
        EXPECT_EQ(ler(pasta + QStringLiteral("/.oculto")), QByteArray("x"));
    }
    QTemporaryDir raiz;
    QString origem;
};

TEST_F(Copia, DestinoInexistenteViraACopia)
{
    const QString destino = QDir(raiz.path()).filePath(QStringLiteral("Backup/17122026"));
    const ResultadoCopia r = CopiaDir(origem, destino);
    ASSERT_TRUE(r.ok) << s(r.erro);
    EXPECT_EQ(s(r.destino), s(destino));
    confereCopia(destino);
}

TEST_F(Copia, DestinoExistenteRecebeACopiaComNomeNovoACadaVez)
{
    const QString destino = QDir(raiz.path()).filePath(QStringLiteral("Backup"));
    ASSERT_TRUE(QDir().mkpath(destino));
    const QStringList esperados{QStringLiteral("Banco"), QStringLiteral("Banco (2)"), QStringLiteral("Banco (3)")};
    for (const QString& nome : esperados) {
        const ResultadoCopia r = CopiaDir(origem, destino);
        ASSERT_TRUE(r.ok) << s(r.erro);
        EXPECT_EQ(s(r.destino), s(QDir(destino).filePath(nome)));
        confereCopia(r.destino);
    }
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), esperados)
        << "nenhuma pasta temporária sobrou";
}

TEST_F(Copia, FalhasSaoInformadas)
{
    const QString arquivo = QDir(raiz.path()).filePath(QStringLiteral("arquivo"));
    escrever(arquivo, "x");
    ResultadoCopia r = CopiaDir(origem, arquivo);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não é uma pasta"))) << s(r.erro);

    r = CopiaDir(QDir(raiz.path()).filePath(QStringLiteral("nada")), QDir(raiz.path()).filePath(QStringLiteral("x")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não existe"))) << s(r.erro);

    // A destination nobody may write to: a read-only folder for a normal user;
    // for root, which writes anywhere on disk, a place in /proc.
    QString somenteLeitura = QDir(raiz.path()).filePath(QStringLiteral("trancada"));
    ASSERT_TRUE(QDir().mkpath(somenteLeitura));
    QFile::setPermissions(somenteLeitura, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() == 0)
        somenteLeitura = QStringLiteral("/proc/salvex-teste/destino");
    r = CopiaDir(origem, somenteLeitura + QStringLiteral("/copia"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível"))) << s(r.erro);
    EXPECT_TRUE(r.erro.contains(QDir::toNativeSeparators(somenteLeitura))) << s(r.erro);
    QFile::setPermissions(QDir(raiz.path()).filePath(QStringLiteral("trancada")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The copy to the folder the clerk chose, on a disk that fills at every size
// around the largest file's length: whole, or refused with a Portuguese
// reason naming that folder (not the hidden folder the copy is made in, nor
// the system's English) and nothing left in it.
TEST_F(Copia, DiscoCheioRecusaNomeandoAPastaEscolhida)
{
    QByteArray grande(70000, Qt::Uninitialized);
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 31);
    escrever(origem + QStringLiteral("/sub/nivo-grande.sqlite3"), grande);
    const QString escolhida = QDir(raiz.path()).filePath(QStringLiteral("Pendrive"));
    ASSERT_TRUE(QDir().mkpath(escolhida));
    for (const rlim_t limite : nivotest::limitesEmVolta(rlim_t(grande.size()))) {
        SCOPED_TRACE(testing::Message() << "limite " << limite);
        QDir(QDir(escolhida).filePath(QStringLiteral("Banco"))).removeRecursively();
        ResultadoCopia r;
        {
            nivotest::LimiteDeTamanho disco{limite};
            r = CopiaDir(origem, escolhida);
        }
        EXPECT_EQ(r.ok, limite >= rlim_t(grande.size())) << s(r.erro);
        if (r.ok) {
            confereCopia(r.destino);
            EXPECT_EQ(ler(r.destino + QStringLiteral("/sub/nivo-grande.sqlite3")), grande);
            continue;
        }
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível gravar a cópia na pasta %1: ")
                                          .arg(QDir::toNativeSeparators(escolhida))))
            << s(r.erro);
        for (const char* nao : {".salvex", "Failure", "Unknown error", "No space", "File too large"})
            EXPECT_FALSE(r.erro.contains(QLatin1String(nao))) << s(r.erro);
        EXPECT_TRUE(QDir(escolhida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << "nothing left behind";
    }
}

TEST(NomeRemoto, UsuarioReduzidoMaisDataEBkp)
{
    const QDate dia(2026, 12, 17);
    const struct {
        const char* usuario;
        const char* esperado;
    } casos[] = {
        {"joao", "joao17122026.bkp"},
        {"Imob-Centro_2", "Imob-Centro_217122026.bkp"},
        {"../../etc/passwd", "etcpasswd17122026.bkp"},
        {"joão silva", "joosilva17122026.bkp"},
        {"a b\r\nDELE x", "abDELEx17122026.bkp"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(s(nomeRemoto(QString::fromUtf8(c.usuario), dia)), c.esperado) << c.usuario;
    EXPECT_EQ(s(nomeRemoto(QStringLiteral("joao"), QDate(2027, 1, 2))), "joao02012027.bkp");
}

TEST(LinhaHost, HostEPorta)
{
    const struct {
        const char* linha;
        bool ok;
        const char* servidor;
        int porta;
    } casos[] = {
        {"ftp.exemplo.com.br", true, "ftp.exemplo.com.br", PortaFtpPadrao},
        {"  ftp.exemplo.com.br  ", true, "ftp.exemplo.com.br", PortaFtpPadrao},
        {"127.0.0.1:2121", true, "127.0.0.1", 2121},
        {"", false, "", 0},
        {"ftp://x/y", false, "", 0},
        {"user@host", false, "", 0},
        {"host:99999", false, "", 0},
        {"dois nomes", false, "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        QString servidor;
        int porta = 0;
        EXPECT_EQ(lerLinhaHost(QString::fromUtf8(c.linha), &servidor, &porta), c.ok);
        if (c.ok) {
            EXPECT_EQ(s(servidor), c.servidor);
            EXPECT_EQ(porta, c.porta);
        }
    }
}

TEST(Agenda, BackupDevidoUmaVezPorDiaSemPerderODia)
{
    Configuracao c;
    c.agendado = true;
    c.horario = QTime(23, 59);
    const QDate d(2026, 12, 17);
    const struct {
        const char* caso;
        bool agendado;
        QTime horario;
        QDate ultimo;
        QDateTime agora;
        bool devido;
    } casos[] = {
        {"antes do horário", true, QTime(23, 59), {}, QDateTime(d, QTime(23, 58, 59)), false},
        {"no minuto", true, QTime(23, 59), {}, QDateTime(d, QTime(23, 59, 0)), true},
        {"no minuto, fim", true, QTime(23, 59), {}, QDateTime(d, QTime(23, 59, 59)), true},
        {"já feito hoje", true, QTime(23, 59), d, QDateTime(d, QTime(23, 59, 30)), false},
        {"meia-noite depois de feito", true, QTime(23, 59), d, QDateTime(d.addDays(1), QTime(0, 0)), false},
        {"dia seguinte no horário", true, QTime(23, 59), d, QDateTime(d.addDays(1), QTime(23, 59)), true},
        {"minuto perdido (máquina dormindo)", true, QTime(8, 0), d.addDays(-1), QDateTime(d, QTime(9, 17)), true},
        {"desligado", false, QTime(8, 0), {}, QDateTime(d, QTime(9, 0)), false},
        {"sem horário", true, QTime(), {}, QDateTime(d, QTime(9, 0)), false},
        {"segundos do horário ignorados", true, QTime(8, 0, 30), {}, QDateTime(d, QTime(8, 0, 0)), true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        c.agendado = k.agendado;
        c.horario = k.horario;
        c.ultimo = k.ultimo;
        EXPECT_EQ(backupDevido(c, k.agora), k.devido);
    }
}

TEST(InicioAutomatico, GravaERemoveAEntrada)
{
    QTemporaryDir pasta;
    const QString autostart = QDir(pasta.path()).filePath(QStringLiteral("autostart"));
    const QString programa = QStringLiteral("/opt/Nivo Imob/salvex$1");
    ASSERT_EQ(s(gravarInicioAutomatico(programa, autostart)), "");
    const QString entrada = QDir(autostart).filePath(QStringLiteral("salvex.desktop"));
    const QString texto = QString::fromUtf8(ler(entrada));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[Desktop Entry]\n"))) << s(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("\nType=Application\n")));
    // Quoted, with "$" escaped and the escape's backslash doubled.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=\"/opt/Nivo Imob/salvex\\\\$1\"\n"))) << s(texto);
    ASSERT_EQ(s(removerInicioAutomatico(autostart)), "");
    EXPECT_FALSE(QFile::exists(entrada));
    EXPECT_EQ(s(removerInicioAutomatico(autostart)), "") << "remover de novo não é erro";
}

} // namespace
