/*
 * Keeps one model of people and lets several combo boxes select in it by code. A change in the
 * table makes the model read everything again and rebuild its map from code to row; its reset
 * signal then makes each combo find its own code anew. The combo's truth is the stored key, not
 * the row index, and a user's choice updates that key before the bound field is told. The model
 * must outlive its combos, which hold a reference to it.
 */
#include "rentals/pessoas/combo_pessoa.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/vinculo_campo.h"

#include <QtCore/QSignalBlocker>
#include <cmath>

namespace {

// Brings keys of different types to one form, so 12, 12.0 and "12" all find the same row. Null or
// non-numeric values give no key.
std::optional<qint64> chaveInteira(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(std::llround(d));
}

} // namespace

ListaPessoas::ListaPessoas(db::Table& clientes, const QString& campoLista, QObject* pai)
    : QStandardItemModel(pai), m_tabela(&clientes)
{
    m_idxChave = clientes.campo(campos::Clientes::Codigo).indice();
    m_idxLista = clientes.campo(campoLista).indice();
    connect(&clientes, &db::Table::dadosMudaram, this, &ListaPessoas::recarregar);
    recarregar();
}

int ListaPessoas::linha(const QVariant& chave) const
{
    const auto k = chaveInteira(chave);
    return k ? m_linhas.value(*k, -1) : -1;
}

void ListaPessoas::recarregar()
{
    m_linhas.clear();
    QList<QStandardItem*> itens;
    if (m_tabela && m_tabela->active()) {
        // One read of the two columns, in the table's order (by name); the
        // exclusive broker sees only his people, as the table's filter says.
        try {
            db::Database& banco = m_tabela->banco();
            QString sql = QStringLiteral("SELECT codigo, %1 FROM clientes")
                              .arg(db::identificador(m_tabela->field(m_idxLista).nome()));
            QVariantList valores;
            if (const auto corretor = sessao::corretorExclusivo(banco)) {
                sql += QStringLiteral(" WHERE corretor = ?");
                valores << *corretor;
            }
            // Sorted by name even when another column is shown; the plain name and then the code
            // settle ties, so the order is the same on each read.
            sql += QStringLiteral(" ORDER BY nivo_dobra(COALESCE(nome, '')), nome, codigo");
            db::Query q(banco, sql);
            for (const QVariant& v : valores)
                q.addBindValue(v);
            int r = 0;
            for (q.open(); !q.eof(); q.next(), ++r) {
                auto* item = new QStandardItem(q.field(1).asString());
                const QVariant chave = q.field(0).value();
                item->setData(chave, Qt::UserRole);
                // If a code appeared twice, the first row would keep it.
                if (const auto k = chaveInteira(chave); k && !m_linhas.contains(*k))
                    m_linhas.insert(*k, r);
                itens << item;
            }
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
    }
    // clear and appendRow would each signal their own changes, so they are silenced and the views
    // get a single reset. The map is already filled by then, so combos answering the reset find
    // the new rows. The model takes ownership of the items.
    beginResetModel();
    {
        const QSignalBlocker b(this);
        clear();
        for (QStandardItem* i : itens)
            appendRow(i);
    }
    endResetModel();
}

ComboPessoa::ComboPessoa(ListaPessoas& lista, QWidget* pai) : QComboBox(pai), m_lista(lista)
{
    setEditable(false);
    // The width comes from a number of characters, not from measuring every
    // name of the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(24);
    setModel(&lista);
    ui::VinculoCampo::Funcoes f;
    f.mostrar = [this](const db::Field* campo) {
        m_chave = campo ? campo->value() : QVariant();
        selecionar();
    };
    // Having no key is written as null, not as zero or empty text.
    f.escrever = [this](db::Field& campo) {
        if (!m_chave.isValid() || m_chave.isNull())
            campo.clear();
        else
            campo.setValue(m_chave);
    };
    f.permitir = [this](bool editavel) { setEnabled(editavel); };
    m_vinculo = std::make_unique<ui::VinculoCampo>(this, std::move(f));
    // activated comes only from a user's choice, so selecting a row from code never writes to the
    // record. The key is set first because alterado may lead to escrever, which reads it.
    connect(this, &QComboBox::activated, this, [this](int indice) {
        m_chave = itemData(indice, Qt::UserRole);
        if (m_vinculo->fonte())
            m_vinculo->alterado();
        emit chaveEscolhida(m_chave);
    });
    // Connected after setModel, so it runs after the combo's own handling of the reset and has the
    // last word on the selected row.
    connect(&lista, &QAbstractItemModel::modelReset, this, &ComboPessoa::selecionar);
    // Undoes the first row that setModel selects by itself; with no key yet, nothing is selected.
    selecionar();
}

// Defined here because the header only declares VinculoCampo, and unique_ptr needs the whole type
// to delete it.
ComboPessoa::~ComboPessoa() = default;

void ComboPessoa::ligar(ui::FonteDados* fonte, const QString& campo)
{
    m_vinculo->ligar(fonte, campo);
}

void ComboPessoa::setValorChave(const QVariant& chave)
{
    m_chave = chave;
    selecionar();
}

// A code that is not in the list gives -1 and shows no name, but m_chave is kept, so the person
// reappears if a later reading includes him. Signals are blocked so that listeners do not take
// this for a change.
void ComboPessoa::selecionar()
{
    const QSignalBlocker b(this);
    setCurrentIndex(m_lista.linha(m_chave));
}
