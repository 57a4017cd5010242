#include "platform/ui/grade_dados.h"

#include "platform/db/definicao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/mascara.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/modelo_grade.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>

namespace ui {

// The in-place editors: the field's mask, its column size, a pick list.
class DelegadoGrade : public QStyledItemDelegate {
public:
    explicit DelegadoGrade(GradeDados* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const auto* m = qobject_cast<const ModeloGrade*>(indice.model());
        if (!m)
            return QStyledItemDelegate::createEditor(pai, opcao, indice);
        const db::DefCampo& def = m->definicaoDaColuna(indice.column());
        const ColunaGrade& col = m->colunas().at(indice.column());
        const QStringList lista = celula::opcoes(def, col);
        if (!lista.isEmpty()) {
            auto* combo = new QComboBox(pai);
            combo->addItems(lista);
            return combo;
        }
        auto* edit = new QLineEdit(pai);
        edit->setFrame(false);
        edit->setAlignment(celula::alinhamento(def, col));
        if (!def.mascara.isEmpty()) {
            edit->setInputMask(Mascara(def.mascara).mascaraQt());
        } else if (def.tipo == db::TipoCampo::String) {
            edit->setMaxLength(def.tamanho > 0 ? def.tamanho : 20);
        }
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        const auto* m = qobject_cast<const ModeloGrade*>(indice.model());
        const QString texto = indice.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(texto));
            return;
        }
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!m || !edit)
            return QStyledItemDelegate::setEditorData(editor, indice);
        const db::DefCampo& def = m->definicaoDaColuna(indice.column());
        if (!def.mascara.isEmpty()) {
            edit->setText(Mascara(def.mascara).textoControle(texto));
            edit->setCursorPosition(0);
        } else {
            edit->setText(texto);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        auto* m = qobject_cast<ModeloGrade*>(modelo);
        QVariant valor;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            valor = combo->currentIndex() < 0 ? QVariant() : QVariant(combo->currentText());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && m) {
            const db::DefCampo& def = m->definicaoDaColuna(indice.column());
            if (!def.mascara.isEmpty())
                valor = Mascara(def.mascara).valor(edit->displayText());
            else
                valor = edit->text();
        } else {
            return QStyledItemDelegate::setModelData(editor, modelo, indice);
        }
        if (!modelo->setData(indice, valor, Qt::EditRole)) {
            // The click that closed the editor must not leave the row either;
            // the mark lasts until the event that refused the value is over.
            m_grade->m_celulaRecusada = true;
            QTimer::singleShot(0, m_grade, [g = m_grade] { g->m_celulaRecusada = false; });
        }
    }

    // Enter in a cell being typed moves on when the grid asks for it.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && m_grade->m_enterAvanca) {
            auto* k = static_cast<QKeyEvent*>(evento);
            const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (m == Qt::NoModifier || m == Qt::ShiftModifier)) {
                m_grade->avancarComEnter(m == Qt::ShiftModifier);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    GradeDados* m_grade;
};

// Keeps the current row the table's: a move to another row goes through the
// grid (post, then move), and the selection never leaves the current row.
class SelecaoGrade : public QItemSelectionModel {
public:
    SelecaoGrade(QAbstractItemModel* modelo, GradeDados* grade) : QItemSelectionModel(modelo, grade), m_grade(grade) {}

    void setCurrentIndex(const QModelIndex& indice, QItemSelectionModel::SelectionFlags comando) override
    {
        ModeloGrade* m = m_grade->m_grade;
        if (!m || m_grade->m_sincronizando || m->sincronizando() || !indice.isValid() ||
            indice.row() == m->linhaAtual()) {
            QItemSelectionModel::setCurrentIndex(indice, comando);
            return;
        }
        // A Ctrl/Shift click adds to the rows already chosen: moving the
        // record re-selects only the new current row, so the others are put back.
        const bool soma = !(comando & QItemSelectionModel::Clear) &&
                          (comando & (QItemSelectionModel::Select | QItemSelectionModel::Toggle));
        const QItemSelection antes = soma ? selection() : QItemSelection();
        const int destino = m_grade->sairDaLinha(indice.row());
        if (destino < 0 || destino >= model()->rowCount())
            return;
        if (!antes.isEmpty())
            QItemSelectionModel::select(antes, QItemSelectionModel::Select);
        QItemSelectionModel::setCurrentIndex(model()->index(destino, indice.column()), comando);
    }

    void select(const QItemSelection& selecao, QItemSelectionModel::SelectionFlags comando) override
    {
        const QModelIndex atual = currentIndex();
        if (m_grade->m_grade && (comando & QItemSelectionModel::Select) && !selecao.isEmpty() && atual.isValid() &&
            !selecao.contains(atual)) {
            QItemSelectionModel::select(QItemSelection(atual, atual), QItemSelectionModel::ClearAndSelect);
            return;
        }
        QItemSelectionModel::select(selecao, comando);
    }
    using QItemSelectionModel::select;

private:
    GradeDados* m_grade;
};

GradeDados::GradeDados(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

GradeDados::~GradeDados() = default;

void GradeDados::setModelo(ModeloGrade* modelo)
{
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    m_consulta = nullptr;
    m_grade = modelo;
    if (model() != modelo) {
        QItemSelectionModel* antiga = selectionModel();
        setModel(modelo);
        QItemSelectionModel* padrao = selectionModel();
        setSelectionModel(new SelecaoGrade(modelo, this));
        delete padrao;
        delete antiga;
    }
    setItemDelegate(new DelegadoGrade(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_conexoes << connect(modelo, &ModeloGrade::linhaAtualMudou, this, &GradeDados::sincronizarAtual);
    m_conexoes << connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        aplicarLarguras();
        sincronizarAtual();
    });
    aplicarLarguras();
    sincronizarAtual();
}

void GradeDados::setModelo(ModeloConsulta* modelo)
{
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    m_grade = nullptr;
    m_consulta = modelo;
    if (model() != modelo) {
        QItemSelectionModel* antiga = selectionModel();
        setModel(modelo);
        delete antiga;
    }
    setItemDelegate(new QStyledItemDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_conexoes << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                          [this](const QModelIndex& atual) {
                              if (m_consulta && atual.isValid())
                                  m_consulta->consulta().moveTo(atual.row());
                          });
    m_conexoes << connect(modelo, &QAbstractItemModel::modelReset, this, &GradeDados::aplicarLarguras);
    aplicarLarguras();
}

void GradeDados::aplicarLarguras()
{
    const QList<ColunaGrade>* colunas = m_grade ? &m_grade->colunas() : m_consulta ? &m_consulta->colunas() : nullptr;
    if (!colunas)
        return;
    // A column is at least as wide as its caption in the header's font (the
    // widths were chosen on one font; another desktop's font is wider).
    QHeaderView* cabecalho = horizontalHeader();
    for (int i = 0; i < colunas->size(); ++i) {
        const int legenda = cabecalho->sectionSizeHint(i);
        const int largura = colunas->at(i).largura > 0 ? colunas->at(i).largura : columnWidth(i);
        if (colunas->at(i).largura > 0 || largura < legenda)
            setColumnWidth(i, std::max(largura, legenda));
    }
}

void GradeDados::sincronizarAtual()
{
    if (!m_grade || !selectionModel())
        return;
    m_sincronizando = true;
    const int linha = m_grade->linhaAtual();
    if (linha < 0 || linha >= m_grade->rowCount()) {
        selectionModel()->clear();
    } else {
        int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
        if (coluna >= m_grade->columnCount())
            coluna = 0;
        const QModelIndex i = m_grade->index(linha, coluna);
        if (i.isValid()) {
            selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
            scrollTo(i);
        }
    }
    m_sincronizando = false;
}

bool GradeDados::confirmarCelula()
{
    if (state() != QAbstractItemView::EditingState)
        return !std::exchange(m_celulaRecusada, false);
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        return true;
    m_celulaRecusada = false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_celulaRecusada;
}

// Posts the record being edited (or drops an untouched one). False: the row stays.
bool GradeDados::gravarLinha()
{
    FonteDados& f = m_grade->fonte();
    db::Table& t = f.tabela();
    if (!f.editando())
        return true;
    if (!f.gravarControles())
        return false;
    if (t.modified())
        return executarAcao([&] { return t.post(); });
    return executarAcao([&] { return t.cancel(); });
}

QVariantList GradeDados::valoresSelecionados(const QString& campo) const
{
    QVariantList r;
    if (!m_grade || !selectionModel())
        return r;
    db::Table& t = m_grade->tabela();
    const db::Field* f = t.active() ? t.findField(campo) : nullptr;
    if (!f)
        return r;
    QList<int> linhas;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    for (int l : linhas) {
        const qint64 linha = m_grade->linhaTabela(l);
        if (linha < 0)
            continue;
        const QVariant v = t.valueAt(linha, f->indice());
        if (v.isValid() && !v.isNull())
            r << v;
    }
    return r;
}

int GradeDados::sairDaLinha(int destino)
{
    if (!m_grade)
        return destino;
    if (!confirmarCelula())
        return -1;
    db::Table& t = m_grade->tabela();
    qint64 alvo = m_grade->linhaTabela(destino);
    if (alvo < 0)
        return -1;
    if (m_grade->fonte().editando()) {
        const bool posta = t.modified();
        const qint64 antes = t.state() == db::Estado::Insercao ? -1 : t.currentRow();
        if (!gravarLinha())
            return -1;
        if (posta) {
            // The posted row took its place in the order: the others shift around it.
            const qint64 depois = t.currentRow();
            if (antes >= 0 && alvo > antes)
                --alvo;
            if (depois >= 0 && alvo >= depois)
                ++alvo;
        }
    }
    const qint64 total = t.active() ? t.recordCount() : 0;
    if (total <= 0)
        return m_grade->linhaAtual();
    alvo = std::clamp<qint64>(alvo, 0, total - 1);
    executarAcao([&] { return t.moveTo(alvo); });
    return m_grade->linhaAtual();
}

bool GradeDados::inserir(bool anexar)
{
    if (!confirmarCelula())
        return false;
    if (!m_grade->fonte().podeAlterar() || !gravarLinha())
        return false;
    db::Table& t = m_grade->tabela();
    return executarAcao([&] { return anexar ? t.append() : t.insert(); });
}

void GradeDados::avancarComEnter(bool voltar)
{
    if (!m_grade || !confirmarCelula())
        return;
    const QModelIndex atual = currentIndex();
    if (!atual.isValid())
        return;
    const int colunas = m_grade->columnCount();
    int linha = atual.row();
    int coluna = atual.column() + (voltar ? -1 : 1);
    if (coluna >= colunas) {
        coluna = 0;
        ++linha;
    } else if (coluna < 0) {
        coluna = colunas - 1;
        --linha;
    }
    if (linha < 0 || linha >= m_grade->rowCount()) {
        // No row beyond: the row is saved and the cell goes to its other end.
        if (!gravarLinha())
            return;
        linha = m_grade->linhaAtual();
        if (linha < 0)
            return;
    }
    setCurrentIndex(m_grade->index(linha, coluna));
}

void GradeDados::keyPressEvent(QKeyEvent* evento)
{
    if (m_grade && m_enterAvanca && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        const Qt::KeyboardModifiers m = evento->modifiers() & ~Qt::KeypadModifier;
        if (m == Qt::NoModifier || m == Qt::ShiftModifier) {
            avancarComEnter(m == Qt::ShiftModifier);
            evento->accept();
            return;
        }
    }
    if (m_grade && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        FonteDados& f = m_grade->fonte();
        db::Table& t = m_grade->tabela();
        switch (evento->key()) {
        case Qt::Key_Escape:
            if (state() != QAbstractItemView::EditingState && f.editando()) {
                executarAcao([&] { return t.cancel(); });
                evento->accept();
                return;
            }
            break;
        case Qt::Key_Insert:
            if (m_permiteInserir && state() != QAbstractItemView::EditingState) {
                inserir(false);
                evento->accept();
                return;
            }
            break;
        case Qt::Key_Down: {
            const bool ultima = currentIndex().isValid() && currentIndex().row() == m_grade->rowCount() - 1;
            const bool novaIntocada = t.state() == db::Estado::Insercao && !t.modified();
            if (m_permiteInserir && ultima && !novaIntocada && f.podeAlterar() &&
                state() != QAbstractItemView::EditingState) {
                inserir(true);
                evento->accept();
                return;
            }
            break;
        }
        default:
            break;
        }
    }
    QTableView::keyPressEvent(evento);
}

} // namespace ui
