#include "platform/ui/vinculo_campo.h"

#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/fonte_dados.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace ui {

QString legendaDoControle(const QWidget* controle)
{
    if (!controle)
        return {};
    QString texto = controle->property("legenda").toString();
    if (texto.isEmpty() && controle->parentWidget()) {
        const auto rotulos = controle->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        for (const QLabel* l : rotulos)
            if (l->buddy() == controle) {
                texto = l->text();
                break;
            }
    }
    texto.remove(QLatin1Char('&'));
    texto = texto.trimmed();
    while (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

QString mensagemComLegenda(const QString& mensagem, const QString& nomeCampo, const QString& legenda)
{
    if (legenda.isEmpty() || nomeCampo.isEmpty())
        return mensagem;
    QString m = mensagem;
    const QRegularExpression coluna(QStringLiteral("\\bcampo %1\\b").arg(QRegularExpression::escape(nomeCampo)));
    m.replace(coluna, QStringLiteral("campo \"%1\"").arg(legenda));
    return m;
}

VinculoCampo::VinculoCampo(QWidget* controle, Funcoes funcoes) : m_controle(controle), m_funcoes(std::move(funcoes))
{
    controle->installEventFilter(this);
}

VinculoCampo::~VinculoCampo()
{
    if (m_fonte)
        m_fonte->remover(this);
}

void VinculoCampo::ligar(FonteDados* fonte, const QString& nome)
{
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    if (m_fonte)
        m_fonte->remover(this);
    m_fonte = nullptr;
    m_indice = -1;
    m_nomeCampo.clear();
    m_erro.reset();
    m_sujo = false;
    if (fonte) {
        const auto& campos = fonte->tabela().definicao().campos;
        for (int i = 0; i < campos.size() && m_indice < 0; ++i)
            if (campos.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0)
                m_indice = i;
        if (m_indice < 0)
            throw db::Erro(db::TipoErro::CampoInexistente,
                           QStringLiteral("A tabela %1 não tem o campo %2.").arg(fonte->tabela().tableName(), nome));
        m_fonte = fonte;
        m_nomeCampo = campos.at(m_indice).nome;
        m_fonte->registrar(this);
        conectar();
    }
    recarregar();
    atualizarPermissao();
}

void VinculoCampo::conectar()
{
    db::Table* t = &m_fonte->tabela();
    m_conexoes << connect(t, &db::Table::estadoMudou, this, [this] {
        recarregar();
        atualizarPermissao();
    });
    m_conexoes << connect(t, &db::Table::registroMudou, this, &VinculoCampo::recarregar);
    m_conexoes << connect(t, &db::Table::dadosMudaram, this, [this] {
        if (!m_sujo)
            recarregar();
    });
    m_conexoes << connect(t, &db::Table::campoMudou, this, &VinculoCampo::aoMudarCampo);
    m_conexoes << connect(m_fonte, &FonteDados::permissaoMudou, this, &VinculoCampo::atualizarPermissao);
}

db::Field* VinculoCampo::campo() const
{
    if (!m_fonte || m_indice < 0 || !m_fonte->tabela().active())
        return nullptr;
    return &m_fonte->tabela().field(m_indice);
}

bool VinculoCampo::editavel() const
{
    const db::Field* f = campo();
    return f && !f->somenteLeitura() && m_fonte->podeAlterar() && (m_fonte->autoEdit() || m_fonte->editando());
}

void VinculoCampo::atualizarPermissao()
{
    if (m_funcoes.permitir)
        m_funcoes.permitir(editavel());
}

void VinculoCampo::recarregar()
{
    if (m_escrevendo)
        return;
    m_erro.reset();
    m_sujo = false;
    if (m_funcoes.mostrar)
        m_funcoes.mostrar(campo());
}

void VinculoCampo::aoMudarCampo(int indice)
{
    if (m_escrevendo)
        return;
    const db::Field* f = campo();
    // A lookup field follows whichever field it hangs on.
    if (indice == m_indice || (f && f->tipo() == db::TipoCampo::Lookup))
        recarregar();
}

void VinculoCampo::alterado()
{
    if (m_escrevendo || !m_fonte)
        return;
    if (!campo()) {
        recarregar();
        return;
    }
    if (!m_fonte->editando()) {
        if (!m_fonte->autoEdit() || !editavel()) {
            recarregar();
            return;
        }
        m_escrevendo = true;
        const bool ok = m_fonte->iniciarEdicao();
        m_escrevendo = false;
        if (!ok) {
            recarregar();
            return;
        }
        atualizarPermissao();
    }
    db::Field* f = campo();
    if (!m_sujo) {
        m_sujo = true;
        m_valorAntes = f->value();
    }
    escrever(*f);
}

void VinculoCampo::escrever(db::Field& f)
{
    m_escrevendo = true;
    try {
        m_funcoes.escrever(f);
        m_erro.reset();
    } catch (const db::Erro& e) {
        // The clerk knows the field by its caption, not by its column.
        m_erro = mensagemComLegenda(e.mensagem(), f.nome(), legendaDoControle(m_controle));
        // A text that does not convert leaves the field as it was before the
        // clerk began typing here, not at a half-typed value.
        try {
            if (f.value() != m_valorAntes)
                f.setValue(m_valorAntes, db::Excesso::Cortar);
        } catch (const db::Erro&) {
            // The conversion's message above is what the clerk sees; the field keeps what it holds.
        }
    }
    m_escrevendo = false;
}

bool VinculoCampo::confirmar()
{
    if (!m_erro) {
        m_sujo = false;
        return true;
    }
    if (db::Field* f = campo(); f && m_fonte && m_fonte->editando()) {
        escrever(*f);
        if (!m_erro) {
            m_sujo = false;
            return true;
        }
    }
    if (!m_confirmando) {
        m_confirmando = true;
        dialogos().erro(*m_erro);
        m_confirmando = false;
    }
    return false;
}

bool VinculoCampo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_controle) {
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !m_confirmando &&
                (m_sujo || m_erro))
                confirmar();
        } else if (evento->type() == QEvent::KeyPress && m_funcoes.confirmaComEnter) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (m_sujo || m_erro))
                confirmar();
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace ui
