// The save rules: the registry of the modules' rows, the general rules
// (commit, action log, failed write, protected records) and how both hang on
// the events of the table objects.
#include "modelo/dm_regras.h"
#include "modelo/log_erros.h"

#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QList>

#include <algorithm>
#include <optional>
#include <tuple>

namespace regras {

namespace {

struct ModuloRegistrado {
    QString nome;
    std::vector<Linha> linhas;
};

std::vector<ModuloRegistrado>& registrados()
{
    static std::vector<ModuloRegistrado> lista;
    return lista;
}

} // namespace

void registrar(const QString& modulo, std::span<const Linha> linhas)
{
    for (ModuloRegistrado& m : registrados())
        if (m.nome == modulo) {
            m.linhas.assign(linhas.begin(), linhas.end());
            return;
        }
    registrados().push_back({modulo, std::vector<Linha>(linhas.begin(), linhas.end())});
}

void retirar(const QString& modulo)
{
    auto& l = registrados();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const ModuloRegistrado& m) { return m.nome == modulo; }), l.end());
}

QStringList modulos()
{
    QStringList nomes;
    for (const ModuloRegistrado& m : registrados())
        nomes << m.nome;
    return nomes;
}

} // namespace regras

namespace {

// The column a table numbers its rows in, whichever table it is.
constexpr char ColunaCodigo[] = "Codigo";

using Evento = db::Eventos::Evento;

// Two handlers on one event, in order.
Evento emSeguida(Evento primeiro, Evento depois)
{
    if (!primeiro)
        return depois;
    if (!depois)
        return primeiro;
    return [primeiro = std::move(primeiro), depois = std::move(depois)](db::Table& t) {
        primeiro(t);
        depois(t);
    };
}

Evento* eventoDe(db::Eventos& e, regras::Evento evento)
{
    using E = regras::Evento;
    switch (evento) {
    case E::BeforeInsert:
        return &e.beforeInsert;
    case E::AfterInsert:
        return &e.afterInsert;
    case E::OnNewRecord:
        return &e.onNewRecord;
    case E::BeforeEdit:
        return &e.beforeEdit;
    case E::AfterEdit:
        return &e.afterEdit;
    case E::BeforePost:
        return &e.beforePost;
    case E::AfterPost:
        return &e.afterPost;
    case E::BeforeCancel:
        return &e.beforeCancel;
    case E::AfterCancel:
        return &e.afterCancel;
    case E::BeforeDelete:
        return &e.beforeDelete;
    case E::AfterDelete:
        return &e.afterDelete;
    case E::BeforeScroll:
        return &e.beforeScroll;
    case E::AfterScroll:
        return &e.afterScroll;
    case E::PostError:
        return nullptr;
    }
    return nullptr;
}

} // namespace

RegrasGravacao::RegrasGravacao(TdmDados& dm) : m_dm(dm) {}

RegrasGravacao::~RegrasGravacao() = default;

void RegrasGravacao::instalar()
{
    auto ev = [this](void (RegrasGravacao::*regra)(db::Table&)) -> Evento {
        return [this, regra](db::Table& t) { (this->*regra)(t); };
    };

    // The general rules on every table of the data model.
    std::vector<db::Eventos*> comLog;
    for (const db::DefTabela& def : esquema::tabelas()) {
        db::Table* t = m_dm.tabela(def.objeto);
        if (!t || def.objeto == QLatin1String("TblMunicipios") || def.objeto == QLatin1String("TblRelatorios"))
            continue;
        db::Eventos& e = t->eventos();
        if (def.objeto == QLatin1String("TblLog")) {
            e.onPostError = [this](db::Table& t, const db::Erro& erro) { return erroAoGravar(t, erro); };
            e.afterPost = ev(&RegrasGravacao::gravarSemLog);
            continue;
        }
        e.beforeDelete = ev(&RegrasGravacao::antesDeExcluir);
        e.onPostError = [this](db::Table& t, const db::Erro& erro) { return erroAoGravar(t, erro); };
        // A rent row is logged on delete only.
        if (def.objeto == QLatin1String("TblAlugueis"))
            continue;
        // Set below, around the modules' rows of the event.
        comLog.push_back(&e);
    }
    for (db::Table* t : {m_dm.TblCaixas, m_dm.TblCondominios})
        t->eventos().beforeDelete =
            emSeguida(ev(&RegrasGravacao::registroProtegido), ev(&RegrasGravacao::antesDeExcluir));

    // The modules' rows, in front of the general rule of each event. A row
    // wraps what the event held so far: gathered per event first, so that
    // several rows on one event run in the order registered.
    std::map<Evento*, std::vector<regras::Regra>> porEvento;
    std::vector<Evento*> eventos;
    for (const regras::ModuloRegistrado& m : regras::registrados()) {
        for (const regras::Linha& linha : m.linhas) {
            db::Table* t = m_dm.tabela(QString::fromLatin1(linha.objeto));
            Q_ASSERT_X(t, "RegrasGravacao::instalar", linha.objeto);
            if (!t)
                continue;
            db::Eventos& e = t->eventos();
            if (linha.evento == regras::Evento::PostError) {
                if (regras::RegraErro regra = linha.regraErro)
                    e.onPostError = [this, regra](db::Table& t, const db::Erro& erro) { return regra(m_dm, t, erro); };
                continue;
            }
            Evento* alvo = eventoDe(e, linha.evento);
            if (!alvo || !linha.regra)
                continue;
            auto& lista = porEvento[alvo];
            if (lista.empty())
                eventos.push_back(alvo);
            lista.push_back(linha.regra);
        }
    }
    for (Evento* alvo : eventos) {
        Evento doModulo;
        for (regras::Regra regra : porEvento[alvo])
            doModulo = emSeguida(std::move(doModulo), [this, regra](db::Table& t) { regra(m_dm, t); });
        *alvo = emSeguida(std::move(doModulo), std::move(*alvo));
    }
    // After a post the logged tables run their modules' rows (so far all that
    // the event holds), then the commit and the log.
    for (db::Eventos* e : comLog)
        e->afterPost = [this, doModulo = std::move(e->afterPost)](db::Table& t) { depoisDeGravar(t, doModulo); };
}

// ---- General rules -----------------------------------------------------------

void RegrasGravacao::commitSilencioso(db::Table& t)
{
    // The record is on disk already: a re-read that fails changes nothing of it.
    try {
        m_dm.Commit(t);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

namespace {

struct LinhaDoLog {
    QString referencia, campo1, campo2;
};

// The log's texts of the table's current record; none for a table without a
// code (it gets no log row) or when they cannot be read (the log never stops
// a save).
std::optional<LinhaDoLog> linhaDoLog(db::Table& t)
{
    db::Field* codigo = t.findField(ColunaCodigo);
    if (!codigo)
        return std::nullopt;
    try {
        LinhaDoLog l;
        l.referencia = codigo->asString();
        std::tie(l.campo1, l.campo2) = textosDescritivos(t.definicao(), [&](int i) { return t.field(i).asString(); });
        return l;
    } catch (const std::exception& e) {
        logerros::registrarIgnorado(QStringLiteral("Log de ações: textos do registro"), e);
    }
    return std::nullopt;
}

} // namespace

void RegrasGravacao::depoisDeGravar(db::Table& t, const Evento& doModulo)
{
    // The row the post wrote, read before anything else runs: a module's row
    // may move the cursor (the cash screen reads its day again) and so may
    // the commit's re-read, while the log names the row that was written,
    // with the values it was written with.
    const std::optional<LinhaDoLog> gravada = linhaDoLog(t);
    if (doModulo)
        doModulo(t);
    commitSilencioso(t);
    if (gravada)
        m_dm.Log(t.objeto(), QStringLiteral("Salvar"), gravada->referencia, gravada->campo1, gravada->campo2);
}

void RegrasGravacao::gravarSemLog(db::Table& t)
{
    commitSilencioso(t);
}

void RegrasGravacao::antesDeExcluir(db::Table& t)
{
    if (db::Field* codigo = t.findField(ColunaCodigo))
        m_dm.Log(t, QStringLiteral("Exclusão"), codigo->asString());
}

db::AcaoErro RegrasGravacao::erroAoGravar(db::Table&, const db::Erro& erro)
{
    // The write did not happen: the post fails and the record keeps the
    // clerk's changes, with this one message; what failed goes in its
    // details.
    dialogos().erroComDetalhes(QStringLiteral("Erro ao gravar"), erro.mensagem());
    return db::AcaoErro::Silenciar;
}

void RegrasGravacao::registroProtegido(db::Table& t)
{
    if (t.campo(ColunaCodigo).asInteger() != 1)
        return;
    dialogos().informacao(
        QStringLiteral("Não é permitido excluir esse registro.  Caso prefira, altere a descrição/nome dele"));
    db::abortar();
}
