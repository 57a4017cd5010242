// The settings row on both backends, and the window offscreen: the schedule
// switch, the daily run across midnight and after a restart (the clock is the
// test's), the backup by hand and its messages.
#include "platform/os/relogio.h"
#include "backuptool/configuracao_backup.h"
#include "backuptool/janela.h"

#include "../support/pg.h"
#include "../support/roteiro.h"

#include "platform/db/database.h"
#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using namespace salvex;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

void idaEVolta(db::Database& banco)
{
    prepararTabela(banco);
    const Configuracao vazia = ler(banco);
    EXPECT_EQ(vazia.destino, Destino::PastaBackup);
    EXPECT_FALSE(vazia.agendado);
    EXPECT_FALSE(vazia.horario.isValid());

    Configuracao c;
    c.usuario = QStringLiteral("joão");
    c.senhaArmazenada = QStringLiteral("nivo1:AAAA");
    c.destino = Destino::Servidores;
    c.horario = QTime(23, 59);
    c.diretorio = QStringLiteral("/mnt/pendrive/copias");
    c.agendado = true;
    c.ultimo = QDate(2026, 12, 17);
    c.ftpAberto = true;
    c.enderecoServidor = QStringLiteral("https://exemplo.com.br/renovaip/ip.txt");
    for (int vez = 0; vez < 2; ++vez) {
        gravar(banco, c);
        const Configuracao l = ler(banco);
        EXPECT_EQ(s(l.usuario), s(c.usuario));
        EXPECT_EQ(s(l.senhaArmazenada), s(c.senhaArmazenada));
        EXPECT_EQ(l.destino, c.destino);
        EXPECT_EQ(l.horario, c.horario);
        EXPECT_EQ(s(l.diretorio), s(c.diretorio));
        EXPECT_EQ(l.agendado, c.agendado);
        EXPECT_EQ(l.ultimo, c.ultimo);
        EXPECT_EQ(l.ftpAberto, c.ftpAberto);
        EXPECT_EQ(s(l.enderecoServidor), s(c.enderecoServidor));
        EXPECT_EQ(banco.valor(QStringLiteral("SELECT COUNT(*) FROM backup")).toInt(), 1) << "uma linha só";
        c.destino = Destino::OutroDiretorio;
        c.agendado = false;
        c.ultimo = {};
        c.horario = QTime(7, 5);
    }
}

TEST(ConfiguracaoBackup, IdaEVoltaNoSqlite)
{
    QTemporaryDir pasta;
    auto banco = db::Database::abrirSqlite(QDir(pasta.path()).filePath(QStringLiteral("nivo.sqlite3")));
    idaEVolta(*banco);
}

TEST(ConfiguracaoBackup, IdaEVoltaNoPostgres)
{
    if (!nivotest::pgDisponivel())
        GTEST_SKIP() << "PostgreSQL de teste não iniciado";
    const QString nome = nivotest::criarBancoPg();
    {
        const auto pg = nivotest::servidorPg();
        db::ConfigPostgres c;
        c.host = pg.host;
        c.porta = pg.porta;
        c.usuario = pg.usuario;
        c.banco = nome;
        auto banco = db::Database::abrirPostgres(c);
        idaEVolta(*banco);
    }
    nivotest::apagarBancoPg(nome);
}

TEST(ConfiguracaoBackup, Horario)
{
    EXPECT_EQ(lerHorario(QStringLiteral("23:59")), QTime(23, 59));
    EXPECT_EQ(lerHorario(QStringLiteral(" 7:05 ")), QTime(7, 5));
    for (const char* ruim : {"", "  :  ", "24:00", "12:60", "1200", "ab:cd", "12:5"})
        EXPECT_FALSE(lerHorario(QString::fromLatin1(ruim)).isValid()) << ruim;
}

class Janela : public ::testing::Test {
protected:
    void SetUp() override
    {
        segredos::definirCaminhoChave(QDir(raiz.path()).filePath(QStringLiteral("chave")));
        pastaPrograma = QDir(raiz.path()).filePath(QStringLiteral("Nivo"));
        dados = QDir(pastaPrograma).filePath(QStringLiteral("Banco"));
        ASSERT_TRUE(QDir().mkpath(dados));
        banco = db::Database::abrirSqlite(QDir(dados).filePath(QStringLiteral("nivo.sqlite3")));
        prepararTabela(*banco);
        autostart = QDir(raiz.path()).filePath(QStringLiteral("autostart"));
    }
    void TearDown() override { segredos::definirCaminhoChave({}); }

    std::unique_ptr<TFrmBackup> abrir()
    {
        ContextoBackup c;
        c.banco = banco.get();
        c.ambiente.pastaPrograma = pastaPrograma;
        c.ambiente.origem.pastaDados = dados;
        c.programa = QStringLiteral("/opt/nivo/salvex");
        c.pastaAutostart = autostart;
        c.usarBandeja = false;
        return std::make_unique<TFrmBackup>(std::move(c));
    }
    QString copia(const QString& nome) const { return QDir(pastaPrograma).filePath(QStringLiteral("Backup/") + nome); }
    bool temAutostart() const { return QFile::exists(QDir(autostart).filePath(QStringLiteral("salvex.desktop"))); }

    QTemporaryDir raiz;
    QString pastaPrograma, dados, autostart;
    std::unique_ptr<db::Database> banco;
    QDateTime agora{QDate(2026, 12, 17), QTime(10, 0)};
    relogio::Substituto relogioDoTeste{[this] { return agora; }}; // the window reads `agora`
};

TEST_F(Janela, HorarioVazioRecusaOAgendamento)
{
    nivotest::Roteiro r;
    auto j = abrir();
    j->ativarAgendamento();
    EXPECT_EQ(r.mensagens(), QStringList{MensagemHorarioInvalido});
    EXPECT_FALSE(ler(*banco).agendado);
    EXPECT_FALSE(temAutostart());
}

TEST_F(Janela, AgendaRodaUmaVezPorDiaAtravesDaMeiaNoiteEDoReinicio)
{
    nivotest::Roteiro r;
    {
        auto j = abrir();
        j->campoHorario()->setText(QStringLiteral("23:59"));
        j->ativarAgendamento();
        EXPECT_TRUE(ler(*banco).agendado);
        EXPECT_TRUE(temAutostart());

        agora = QDateTime(QDate(2026, 12, 17), QTime(23, 58, 59));
        j->verificarAgendamento();
        EXPECT_FALSE(QFileInfo::exists(copia(QStringLiteral("Banco"))));

        agora = QDateTime(QDate(2026, 12, 17), QTime(23, 59, 0));
        j->verificarAgendamento();
        EXPECT_TRUE(QFileInfo::exists(copia(QStringLiteral("Banco"))));
        EXPECT_EQ(ler(*banco).ultimo, QDate(2026, 12, 17));

        for (const QTime t : {QTime(23, 59, 40), QTime(0, 0)}) {
            agora = QDateTime(t.hour() == 0 ? QDate(2026, 12, 18) : QDate(2026, 12, 17), t);
            j->verificarAgendamento();
        }
        EXPECT_FALSE(QFileInfo::exists(copia(QStringLiteral("Banco (2)")))) << "uma vez por dia";
    }
    // A restart: the schedule is read back and the next day's backup is due
    // although the minute itself was missed.
    {
        auto j = abrir();
        EXPECT_TRUE(j->configuracao().agendado);
        agora = QDateTime(QDate(2026, 12, 19), QTime(8, 30));
        j->verificarAgendamento();
        EXPECT_FALSE(QFileInfo::exists(copia(QStringLiteral("Banco (2)"))));
        agora = QDateTime(QDate(2026, 12, 19), QTime(23, 59, 10));
        j->verificarAgendamento();
        EXPECT_TRUE(QFileInfo::exists(copia(QStringLiteral("Banco (2)"))));

        j->desativarAgendamento();
        EXPECT_FALSE(ler(*banco).agendado);
        EXPECT_FALSE(temAutostart());
        agora = QDateTime(QDate(2026, 12, 20), QTime(23, 59));
        j->verificarAgendamento();
        EXPECT_FALSE(QFileInfo::exists(copia(QStringLiteral("Banco (3)"))));
    }
    EXPECT_TRUE(r.mensagens().isEmpty()) << s(r.mensagens().join(u'|')) << " — agendado não mostra sucesso";
}

TEST_F(Janela, BackupManualMostraSucessoOuACausa)
{
    {
        nivotest::Roteiro r;
        auto j = abrir();
        j->escolherDestino(Destino::PastaBackup);
        j->realizarBackupAgora();
        EXPECT_EQ(r.mensagens(), QStringList{MensagemSucesso});
        EXPECT_TRUE(QFileInfo::exists(copia(QStringLiteral("Banco"))));
    }
    {
        nivotest::Roteiro r;
        auto j = abrir();
        j->escolherDestino(Destino::OutroDiretorio);
        j->campoDiretorio()->setText(QStringLiteral("/proc/salvex-teste"));
        j->realizarBackupAgora();
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_EQ(r.registro().back().tipo, QStringLiteral("erro"));
        EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("/proc/salvex-teste"))) << s(r.mensagens()[0]);
        EXPECT_FALSE(r.mostrou(MensagemSucesso));
        EXPECT_EQ(ler(*banco).destino, Destino::OutroDiretorio) << "a edição foi gravada antes";
    }
    {
        // Upload without a server address: packed and kept, said so, no success.
        nivotest::Roteiro r;
        auto j = abrir();
        j->escolherDestino(Destino::Servidores);
        j->realizarBackupAgora();
        ASSERT_EQ(r.mensagens().size(), 1);
        EXPECT_TRUE(r.mensagens()[0].contains(QStringLiteral("não está configurado"))) << s(r.mensagens()[0]);
        EXPECT_TRUE(QFileInfo::exists(copia(QStringLiteral("17122026.bkp"))));
    }
}

// The backup by hand ends its notice "Salvando.. Aguarde" before it says the
// outcome (the notice was left on the desktop behind "Sincronizado com
// sucesso!"), and its boxes carry the window's short title, which no box
// cuts ("Backup N...fissional").
TEST_F(Janela, BackupManualFechaOAvisoAntesDaMensagem)
{
    nivotest::Roteiro r;
    // The notices on the desktop when each box shows.
    struct Olhar final : Dialogos {
        nivotest::Roteiro& r;
        QStringList avisosNaTela;
        Dialogos* anterior;
        explicit Olhar(nivotest::Roteiro& roteiro) : r(roteiro), anterior(instalarDialogos(this)) {}
        ~Olhar() override { instalarDialogos(anterior); }
        void olhar()
        {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QStringLiteral("JvDesktopAlert2"))
                    if (auto* l = qobject_cast<QLabel*>(w))
                        avisosNaTela << l->text().trimmed();
        }
        void informacao(const QString& t, const QString& c) override
        {
            olhar();
            r.informacao(t, c);
        }
        void aviso(const QString& t, const QString& c) override
        {
            olhar();
            r.aviso(t, c);
        }
        void erro(const QString& t, const QString& c) override
        {
            olhar();
            r.erro(t, c);
        }
        bool simNao(const QString& t, const QString& c, Icone i, bool p) override { return r.simNao(t, c, i, p); }
        Resposta simNaoCancelar(const QString& t, const QString& c, Icone i) override
        {
            return r.simNaoCancelar(t, c, i);
        }
        bool okCancelar(const QString& t, const QString& c, Icone i) override { return r.okCancelar(t, c, i); }
        std::optional<QString> entrada(const QString& c, const QString& p, const QString& d) override
        {
            return r.entrada(c, p, d);
        }
        std::optional<QString> senha(const QString& c, const QString& p) override { return r.senha(c, p); }
        QString abrirArquivo(const QString& c, const QString& f, const QString& p) override
        {
            return r.abrirArquivo(c, f, p);
        }
        QString salvarArquivo(const QString& c, const QString& f, const QString& s) override
        {
            return r.salvarArquivo(c, f, s);
        }
        QString escolherPasta(const QString& c, const QString& p) override { return r.escolherPasta(c, p); }
        DestinoImpressao destinoImpressao(const QString& c) override { return r.destinoImpressao(c); }
    } olhos(r);
    auto j = abrir();
    j->show();
    j->escolherDestino(Destino::PastaBackup);
    j->realizarBackupAgora();
    EXPECT_EQ(r.mensagens(), QStringList{MensagemSucesso});
    EXPECT_TRUE(olhos.avisosNaTela.isEmpty()) << s(olhos.avisosNaTela.join(u'|'));
    ASSERT_FALSE(r.registro().isEmpty());
    EXPECT_EQ(r.registro().back().titulo, salvex::TituloAplicacao);
}

TEST_F(Janela, SenhaGuardadaCifradaENuncaMostrada)
{
    nivotest::Roteiro r;
    {
        auto j = abrir();
        j->campoUsuario()->setText(QStringLiteral("joao"));
        j->campoSenha()->setText(QStringLiteral("segredo-123"));
        j->campoHorario()->setText(QStringLiteral("08:00"));
        j->ativarAgendamento();
    }
    const Configuracao c = ler(*banco);
    EXPECT_TRUE(segredos::ehCifrado(c.senhaArmazenada)) << s(c.senhaArmazenada);
    EXPECT_EQ(s(segredos::decifrar(c.senhaArmazenada)), "segredo-123");
    auto j = abrir();
    EXPECT_TRUE(j->campoSenha()->text().isEmpty());
    EXPECT_EQ(j->campoSenha()->echoMode(), QLineEdit::Password);
    // Saving again without typing keeps the stored password.
    j->desativarAgendamento();
    EXPECT_EQ(s(ler(*banco).senhaArmazenada), s(c.senhaArmazenada));
}

TEST_F(Janela, SenhaQueNaoCabeNaColunaEhRecusada)
{
    nivotest::Roteiro r;
    auto j = abrir();
    j->campoSenha()->setText(QString(150, u'x'));
    j->campoHorario()->setText(QStringLiteral("08:00"));
    j->ativarAgendamento();
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("A senha é longa demais para ser guardada.")});
    EXPECT_FALSE(ler(*banco).agendado);
    EXPECT_TRUE(ler(*banco).senhaArmazenada.isEmpty());
    EXPECT_FALSE(temAutostart());
}

TEST_F(Janela, FecharComAgendamentoMantemOProgramaRodando)
{
    nivotest::Roteiro r;
    auto j = abrir();
    j->show();
    j->campoHorario()->setText(QStringLiteral("08:00"));
    j->ativarAgendamento();
    EXPECT_FALSE(j->close()) << "a janela não fecha: vai para a área de notificação";
    j->desativarAgendamento();
    EXPECT_TRUE(j->close());
}

TEST_F(Janela, EncerrarPedeConfirmacao)
{
    nivotest::Roteiro r;
    r.nao(QStringLiteral("Confirma o encerramento?")).sim(QStringLiteral("Confirma o encerramento?"));
    auto j = abrir();
    j->campoHorario()->setText(QStringLiteral("08:00"));
    j->ativarAgendamento();
    j->show();
    int encerrou = 0;
    QObject::connect(j.get(), &QDialog::finished, [&] { ++encerrou; });
    j->encerrar();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(encerrou, 0);
    j->encerrar();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(ler(*banco).agendado) << "o agendamento continua para o próximo início";
}

} // namespace
