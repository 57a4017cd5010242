#include "backuptool/backup_regras.h"

#include "backuptool/arquivo_backup.h"
#include "platform/net/assinatura.h"
#include "platform/net/ftp.h"
#include "platform/net/http.h"
#include "platform/os/arquivo_privado.h"
#include "platform/os/arquivo_salvo.h"
#include "platform/os/erro_arquivo.h"
#include "platform/os/relogio.h"
#include "platform/os/segredos.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <algorithm>

namespace salvex {

namespace {

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

ResultadoBackup falha(const QString& texto)
{
    ResultadoBackup r;
    r.mensagem = texto;
    return r;
}

// Copies one file as a saved file (whole or refused, private); the reason of a
// failure in Portuguese, empty when copied.
QString copiarArquivo(const QString& origem, const QString& destino)
{
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly))
        return QStringLiteral("não foi possível ler o arquivo: %1").arg(arquivos::motivoFalhaLeitura(de));
    arquivos::ArquivoSalvo para(destino);
    if (!para.abrir())
        return para.motivo();
    QByteArray bloco;
    for (;;) {
        bloco = de.read(1 << 20);
        if (bloco.isEmpty())
            break;
        if (!para.escrever(bloco))
            break; // refused by concluir(), with the reason
    }
    if (de.error() != QFileDevice::NoError) {
        para.cancelar(arquivos::motivoFalhaLeitura(de));
        return QStringLiteral("não foi possível ler o arquivo: %1").arg(para.motivo());
    }
    return para.concluir() ? QString() : para.motivo();
}

// Copies the tree `origem` into the new folder `destino` (which must not
// exist). A failure is told by the file's place in the tree, the folder being
// written a hidden temporary one.
QString copiarArvore(const QString& origem, const QString& destino)
{
    if (!privado::criarPasta(destino))
        return QStringLiteral("não foi possível criar a pasta da cópia");
    const QDir raiz(origem);
    QDirIterator it(origem, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString relativo = raiz.relativeFilePath(f.absoluteFilePath());
        const QString alvo = QDir(destino).filePath(relativo);
        if (f.isDir() && !f.isSymLink()) {
            if (!privado::criarPasta(alvo))
                return QStringLiteral("não foi possível criar a pasta %1").arg(nativo(relativo));
            continue;
        }
        if (const QString motivo = copiarArquivo(f.absoluteFilePath(), alvo); !motivo.isEmpty())
            return QStringLiteral("%1 (ao copiar %2)").arg(motivo, nativo(relativo));
    }
    return {};
}

// Today's snapshot of the database in use, in `pasta`/Banco. *semEspaco: a
// file of it did not fit in `pasta`.
QString fazerInstantaneo(const Ambiente& a, const QDate& dia, const QString& pasta, QString* destino, bool* semEspaco)
{
    copiaseguranca::Opcoes o;
    o.pastaBase = pasta;
    o.dia = dia;
    o.programaPgDump = a.programaPgDump;
    o.registrarErro = [](const QString&) {}; // the errors come back in the result
    const copiaseguranca::Resultado r = copiaseguranca::copiar(a.origem, o);
    *semEspaco = r.semEspaco;
    if (!r.erros.isEmpty())
        return r.erros.join(QLatin1Char('\n'));
    if (r.arquivos.isEmpty())
        return QStringLiteral("Nenhum arquivo de dados foi encontrado para copiar.");
    *destino = QDir(pasta).filePath(QStringLiteral("Banco"));
    if (!QDir().rename(r.pasta, *destino))
        return QStringLiteral("não foi possível preparar a cópia em %1.").arg(nativo(*destino));
    return {};
}

// The bytes a copy of the database needs at least: its data files (a
// server's dump is not known beforehand: a small probe).
qint64 tamanhoDosDados(const copiaseguranca::Origem& origem)
{
    constexpr qint64 Sonda = 64 * 1024;
    if (origem.postgres || origem.pastaDados.isEmpty())
        return Sonda;
    qint64 total = 0;
    for (const QFileInfo& f : QDir(origem.pastaDados).entryInfoList(QDir::Files | QDir::Hidden))
        total += f.size();
    return std::max(total, Sonda);
}

QString lerPrimeiraLinha(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readLine(1024)).trimmed();
}

ResultadoBackup enviar(const Configuracao& c, const Ambiente& a, const QString& base, const QDate& dia,
                       ResultadoBackup r, rede::Controle* controle)
{
    const QString remoto = nomeRemoto(c.usuario, dia);
    if (c.usuario.trimmed().isEmpty() || remoto.startsWith(dia.toString(QStringLiteral("ddMMyyyy"))))
        return falha(QStringLiteral("Informe o usuário do servidor de backup."));

    // The host line comes only as a file signed by the maker; a failed
    // download leaves the last verified one in use.
    const QString arquivoHost = QDir(base).filePath(ArquivoHost);
    rede::OpcoesHttp opcoesHttp;
    static_cast<rede::OpcoesConexao&>(opcoesHttp) = a.conexao;
    const rede::Resultado baixado =
        rede::baixarAssinado(c.enderecoServidor.trimmed(), arquivoHost, a.chavePublica, opcoesHttp, controle);
    if (!baixado.ok && !QFileInfo::exists(arquivoHost))
        return falha(
            QStringLiteral("Não foi possível obter o endereço do servidor de backup: %1").arg(baixado.mensagem));
    rede::ContaFtp conta;
    if (!lerLinhaHost(lerPrimeiraLinha(arquivoHost), &conta.servidor, &conta.porta))
        return falha(QStringLiteral("O arquivo %1 não indica o servidor de backup.").arg(nativo(arquivoHost)));
    try {
        conta.senha = segredos::lerArmazenado(c.senhaArmazenada);
    } catch (const segredos::ErroSegredo& e) {
        return falha(QStringLiteral("A senha do servidor de backup não pôde ser lida: %1").arg(e.mensagem()));
    }
    conta.usuario = c.usuario;
    conta.seguranca = c.ftpAberto ? rede::SegurancaFtp::SeOferecido : rede::SegurancaFtp::Obrigatoria;
    conta.somenteIpv4 = true;
    conta.conexao = a.conexao;
    const rede::Resultado enviado = rede::enviarArquivoFtp(conta, r.arquivo, remoto, controle);
    conta.senha.fill(QChar(0));
    if (!enviado.ok)
        return falha(enviado.mensagem);
    r.enviado = true;
    r.ok = true;
    r.mensagem = MensagemSucesso;
    return r;
}

} // namespace

QString pastaBackup(const QString& pastaPrograma)
{
    return QDir(pastaPrograma).filePath(PastaBackup);
}

QString nomeLivre(const QString& caminho)
{
    if (!QFileInfo::exists(caminho) && !QFileInfo(caminho).isSymLink())
        return caminho;
    for (int i = 2;; ++i) {
        const QString c = QStringLiteral("%1 (%2)").arg(caminho).arg(i);
        if (!QFileInfo::exists(c) && !QFileInfo(c).isSymLink())
            return c;
    }
}

ResultadoCopia CopiaDir(const QString& origem, const QString& destino)
{
    ResultadoCopia r;
    const QFileInfo fo(origem);
    if (!fo.isDir()) {
        r.erro = QStringLiteral("A pasta %1 não existe.").arg(nativo(origem));
        return r;
    }
    const QFileInfo fd(destino);
    QString final;
    if (!fd.exists()) {
        final = fd.absoluteFilePath();
    } else if (fd.isDir()) {
        final = nomeLivre(QDir(fd.absoluteFilePath()).filePath(fo.fileName()));
    } else {
        r.erro = QStringLiteral("%1 não é uma pasta.").arg(nativo(destino));
        return r;
    }
    const QString pai = QFileInfo(final).absolutePath();
    if (!privado::criarPasta(pai)) {
        r.erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pai));
        return r;
    }
    QTemporaryDir temporaria(QDir(pai).filePath(QStringLiteral(".salvex-XXXXXX")));
    if (!temporaria.isValid()) {
        r.erro = QStringLiteral("Não foi possível gravar na pasta %1: a pasta não permite gravação ou o disco "
                                "está cheio.")
                     .arg(nativo(pai));
        return r;
    }
    // The copy is made in the mode of the folder it ends in: private, or the
    // group's in a folder its group shares (the folders and files made below
    // follow this one).
    if (!privado::proteger(temporaria.path())) {
        r.erro = QStringLiteral("Não foi possível gravar na pasta %1: as permissões da pasta não puderam ser "
                                "aplicadas à cópia.")
                     .arg(nativo(pai));
        return r;
    }
    const QString parcial = QDir(temporaria.path()).filePath(QStringLiteral("copia"));
    const QString erro = copiarArvore(fo.absoluteFilePath(), parcial);
    if (!erro.isEmpty()) {
        r.erro = QStringLiteral("Não foi possível gravar a cópia na pasta %1: %2.").arg(nativo(fd.absoluteFilePath()), erro);
        return r;
    }
    if (!QDir().rename(parcial, final)) {
        r.erro = QStringLiteral("Não foi possível gravar a pasta %1.").arg(nativo(final));
        return r;
    }
    r.ok = true;
    r.destino = final;
    return r;
}

QString nomeRemoto(const QString& usuario, const QDate& dia)
{
    QString u;
    for (QChar ch : usuario)
        if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'-' ||
            ch == u'_')
            u += ch;
    return u + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".bkp");
}

bool lerLinhaHost(const QString& linha, QString* servidor, int* porta)
{
    const QString t = linha.trimmed();
    if (t.isEmpty() || t.contains(u'/') || t.contains(u'@') || t.contains(u' '))
        return false;
    QUrl url(QStringLiteral("ftp://") + t);
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty())
        return false;
    *servidor = url.host();
    *porta = url.port(PortaFtpPadrao);
    return *porta > 0 && *porta <= 65535;
}

bool backupDevido(const Configuracao& c, const QDateTime& agora)
{
    if (!c.agendado || !c.horario.isValid())
        return false;
    const QDate hoje = agora.date();
    if (c.ultimo.isValid() && c.ultimo >= hoje)
        return false;
    const QTime t = agora.time();
    return QTime(t.hour(), t.minute()) >= QTime(c.horario.hour(), c.horario.minute());
}

ResultadoBackup executarBackup(const Configuracao& c, const Ambiente& a, rede::Controle* controle)
{
    try {
        const QDate dia = a.hoje.isValid() ? a.hoje : relogio::hoje();
        QString destinoFinal;
        switch (c.destino) {
        case Destino::Servidores:
        case Destino::PastaBackup:
            destinoFinal = pastaBackup(a.pastaPrograma);
            break;
        case Destino::OutroDiretorio:
            destinoFinal = c.diretorio.trimmed();
            if (destinoFinal.isEmpty())
                return falha(QStringLiteral("Informe o diretório do backup."));
            break;
        }
        if (!privado::criarPasta(destinoFinal))
            return falha(QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(destinoFinal)));

        QTemporaryDir temporaria;
        if (!temporaria.isValid())
            return falha(mensagemTemporariaCheia(QDir::tempPath()));
        QString instantaneo;
        bool semEspaco = false;
        const QString erro = fazerInstantaneo(a, dia, temporaria.path(), &instantaneo, &semEspaco);
        if (!erro.isEmpty()) {
            // The copy is made in the system's temporary folder first: when
            // that folder has no room (a server's dump cut short there says
            // so) the database is not to blame.
            if (semEspaco || !copiaseguranca::cabeNaPasta(temporaria.path(), tamanhoDosDados(a.origem)))
                return falha(mensagemTemporariaCheia(QDir::tempPath()));
            return falha(QStringLiteral("Não foi possível copiar o banco de dados: %1").arg(erro));
        }

        ResultadoBackup r;
        if (c.destino != Destino::Servidores) {
            const ResultadoCopia copia = CopiaDir(instantaneo, destinoFinal);
            if (!copia.ok)
                return falha(copia.erro);
            r.ok = true;
            r.pasta = copia.destino;
            r.mensagem = MensagemSucesso;
            return r;
        }

        const QString T = dia.toString(QStringLiteral("ddMMyyyy"));
        const ResultadoCopia copia = CopiaDir(instantaneo, nomeLivre(QDir(destinoFinal).filePath(T)));
        if (!copia.ok)
            return falha(copia.erro);
        r.pasta = copia.destino;
        r.arquivo = QDir(destinoFinal).filePath(T + QStringLiteral(".bkp"));
        const bool novo = !QFileInfo::exists(r.arquivo);
        arquivobackup::GravaArquivoBackup(arquivobackup::ListFolderFiles(r.pasta), r.arquivo);
        if (novo)
            privado::proteger(r.arquivo);
        if (c.enderecoServidor.trimmed().isEmpty()) {
            r.ok = true;
            r.mensagem = QStringLiteral("O envio para o servidor de backup não está configurado; "
                                        "o arquivo de backup foi guardado em %1.")
                             .arg(nativo(r.arquivo));
            return r;
        }
        return enviar(c, a, destinoFinal, dia, r, controle);
    } catch (const arquivobackup::ErroArquivoBackup& e) {
        return falha(e.mensagem());
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
}

QString pastaAutostartPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

namespace {

const QString ArquivoAutostart = QStringLiteral("salvex.desktop");

// An argument of the Exec key, quoted as the desktop entry format asks.
QString citarExec(const QString& s)
{
    QString r = QStringLiteral("\"");
    for (QChar ch : s) {
        if (ch == u'"' || ch == u'`' || ch == u'$' || ch == u'\\')
            r += u'\\';
        r += ch;
    }
    r += u'"';
    // The key's value is itself unescaped once: backslashes double again.
    return r.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("%"), QStringLiteral("%%"));
}

} // namespace

QString gravarInicioAutomatico(const QString& programa, const QString& pastaAutostart)
{
    const QString pasta = pastaAutostart.isEmpty() ? pastaAutostartPadrao() : pastaAutostart;
    if (!QDir().mkpath(pasta))
        return QStringLiteral("Não foi possível criar a pasta %1.").arg(nativo(pasta));
    QSaveFile f(QDir(pasta).filePath(ArquivoAutostart));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return f.errorString();
    const QString texto = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Backup Nivo Profissional\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(citarExec(programa));
    f.write(texto.toUtf8());
    if (!f.commit())
        return f.errorString();
    return {};
}

QString removerInicioAutomatico(const QString& pastaAutostart)
{
    const QString pasta = pastaAutostart.isEmpty() ? pastaAutostartPadrao() : pastaAutostart;
    QFile f(QDir(pasta).filePath(ArquivoAutostart));
    if (f.exists() && !f.remove())
        return f.errorString();
    return {};
}

} // namespace salvex
