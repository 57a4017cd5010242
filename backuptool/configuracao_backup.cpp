#include "backuptool/configuracao_backup.h"

#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"

#include <QtCore/QRegularExpression>

namespace salvex {

namespace B = campos::backup;

namespace {

const db::DefTabela& definicao()
{
    const db::DefTabela* t = esquema::porTabela(QString::fromLatin1(B::TABELA));
    Q_ASSERT(t);
    return *t;
}

QString c(const char* nome)
{
    return QString::fromLatin1(nome);
}

QVariant textoOuNulo(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

void prepararTabela(db::Database& banco)
{
    banco.criarTabela(definicao());
}

Configuracao ler(db::Database& banco)
{
    db::Query q(banco);
    q.setSql(QStringLiteral("SELECT backup_user, backup_senha, backup_local, backup_horario, backup_diretorio, "
                            "backup_agendado, backup_ultimo, backup_ftp_aberto, backup_servidor FROM backup"));
    q.setTipos(definicao());
    q.open();
    Configuracao r;
    if (q.eof())
        return r;
    r.usuario = q.campo(c(B::Backup_user)).asString();
    r.senhaArmazenada = q.campo(c(B::Backup_senha)).asString();
    const int local = q.campo(c(B::Backup_local)).asInteger();
    r.destino = local >= 0 && local <= 2 ? Destino(local) : Destino::PastaBackup;
    const QTime h = q.campo(c(B::Backup_horario)).asTime();
    r.horario = h.isValid() ? QTime(h.hour(), h.minute()) : QTime();
    r.diretorio = q.campo(c(B::Backup_diretorio)).asString();
    r.agendado = q.campo(c(B::Backup_agendado)).asBoolean();
    r.ultimo = q.campo(c(B::Backup_ultimo)).asDate();
    r.ftpAberto = q.campo(c(B::Backup_ftp_aberto)).asBoolean();
    r.enderecoServidor = q.campo(c(B::Backup_servidor)).asString();
    return r;
}

void gravar(db::Database& banco, const Configuracao& cfg)
{
    db::Transacao t(banco);
    banco.executar(QStringLiteral("DELETE FROM backup"));
    banco.executar(QStringLiteral("INSERT INTO backup (backup_user, backup_senha, backup_local, backup_horario, "
                                  "backup_diretorio, backup_agendado, backup_ultimo, backup_ftp_aberto, "
                                  "backup_servidor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {textoOuNulo(cfg.usuario), textoOuNulo(cfg.senhaArmazenada), int(cfg.destino),
                    cfg.horario.isValid() ? QVariant(cfg.horario) : QVariant(), textoOuNulo(cfg.diretorio),
                    cfg.agendado, cfg.ultimo.isValid() ? QVariant(cfg.ultimo) : QVariant(), cfg.ftpAberto,
                    textoOuNulo(cfg.enderecoServidor)});
    t.confirmar();
}

QTime lerHorario(const QString& texto)
{
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const auto m = formato.match(texto);
    if (!m.hasMatch())
        return {};
    return QTime(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace salvex
