#include "cobranca/boletos/combo_pessoas.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"

#include <QtCore/QSignalBlocker>

ComboPessoas::ComboPessoas(QWidget* pai) : ui::ComboLookup(pai)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
}

void ComboPessoas::ligarPessoa(ui::FonteDados* fonte, const QString& campo)
{
    ligar(fonte, campo);
    // After the binding's own display: the one person of the record.
    db::Table& t = fonte->tabela();
    for (auto sinal : {&db::Table::registroMudou, &db::Table::estadoMudou})
        connect(&t, sinal, this, &ComboPessoas::mostrarAtual);
    connect(&t, &db::Table::campoMudou, this, [this](int) { mostrarAtual(); });
    mostrarAtual();
}

void ComboPessoas::mostrarAtual()
{
    if (m_carregado)
        return;
    const QVariant chave = valorChave();
    const QSignalBlocker bloqueio(this);
    clear();
    if (!chave.isValid() || chave.isNull())
        return;
    try {
        const QVariant nome =
            dmDados->banco().valor(QStringLiteral("SELECT nome FROM clientes WHERE codigo = ?"), {chave});
        if (nome.isValid())
            addItem(nome.toString(), chave);
    } catch (const db::Erro& e) {
        logerros::registrarErro(QStringLiteral("Nome do sacado: ") + e.textoCompleto());
    }
    setValorChave(chave);
}

void ComboPessoas::carregar()
{
    if (m_carregado)
        return;
    m_carregado = true;
    const QVariant chave = valorChave();
    setLista(*dmDados->TblCliente, campos::Clientes::Codigo, campos::Clientes::Nome);
    setValorChave(chave);
}

void ComboPessoas::showPopup()
{
    carregar();
    ui::ComboLookup::showPopup();
}

void ComboPessoas::focusInEvent(QFocusEvent* evento)
{
    carregar();
    ui::ComboLookup::focusInEvent(evento);
}
