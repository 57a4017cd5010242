// TFrmImoveis: its panels (photos, videos, the media description, data,
// extra phones and brokers) and the photo and video commands. A file is
// checked to exist and to be a picture or a video before it is used; nothing
// is ever run.
#include "rentals/imoveis/imoveis.h"
#include "rentals/imoveis/imoveis_midia_video.h"

#include "core/aberturas.h"
#include "core/apresenta.h"
#include "core/principal.h"
#include "core/selecionar.h"
#include "modelo/atualiza_ambiente.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/gerador_alugueis.h"
#include "rentals/imoveis/imoveis_pesquisa.h"
#include "rentals/imoveis/imoveis_regras.h"
#include "rentals/imoveis/imoveis_relatorios.h"
#include "rentals/pessoas/clientes.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"

#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QImageReader>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <cmath>
#include <string_view>

namespace I = campos::Imoveis;

namespace {

// The parent widget owns the button, so no caller deletes it. Auto-default is switched off because
// push buttons inside a dialog otherwise compete to be the one that Enter presses.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the panels once, all hidden, and appends them to the form's own layout. That layout must
// already be a QVBoxLayout, and m_ds and dmDados must already exist, because they are dereferenced
// here while the models and memos are created.
void TFrmImoveis::montarPaineis()
{
    auto* v = qobject_cast<QVBoxLayout*>(layout());
    // The name passed in has two halves split by the underscore. "Telefones_GroupBox4" is filed in
    // m_paineis under "Telefones", and the caller then renames the widget to "GroupBox4". The
    // other methods find panels by the first half, so a changed key must be changed there too, or
    // value() gives them a null pointer.
    auto novo = [&](const char* nome, const char* titulo) {
        auto* p = new QGroupBox(QString::fromUtf8(titulo), this);
        p->setObjectName(QString::fromLatin1(nome));
        p->hide();
        m_paineis.insert(QString::fromLatin1(nome).section(QLatin1Char('_'), 0, 0), p);
        v->addWidget(p);
        return p;
    };
    // Photos.
    {
        auto* p = novo("Fotos_PnFotos", "Fotos");
        p->setObjectName(QStringLiteral("PnFotos"));
        auto* h = new QHBoxLayout(p);
        // The model reads the same SqlFotos query that mostrarFoto and excluirFoto move through.
        // They take the grid's row number as the query's row number, so the grid must keep the
        // query's order.
        m_modeloFotos = new ui::ModeloConsulta(*dmDados->SqlFotos, this);
        m_modeloFotos->setColunas({{campos::Fotos::Descricao, QStringLiteral("Descrição"), 200},
                                   {campos::Fotos::Caminho, QStringLiteral("Arquivo"), 260}});
        m_gradeFotos = new ui::GradeDados(p);
        m_gradeFotos->setObjectName(QStringLiteral("DBGrid1"));
        m_gradeFotos->setModelo(m_modeloFotos);
        m_gradeFotos->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu lives on the stack, which works because exec() blocks until it closes. The
        // point arrives in viewport coordinates, hence the mapping through viewport() and not
        // through the grid itself.
        connect(m_gradeFotos, &QWidget::customContextMenuRequested, this, [this](const QPoint& pt) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("Inserir"), this, &TFrmImoveis::inserirFoto); // Inserir1Click
            menu.addAction(QStringLiteral("Excluir"), this, &TFrmImoveis::excluirFoto); // Excluir1Click
            menu.exec(m_gradeFotos->viewport()->mapToGlobal(pt));
        });
        connect(m_gradeFotos, &QAbstractItemView::clicked, this, &TFrmImoveis::mostrarFoto); // DBGrid1CellClick
        h->addWidget(m_gradeFotos, 1);
        m_foto = new QLabel(p);
        m_foto->setObjectName(QStringLiteral("Image7"));
        // The size is fixed because mostrarFoto scales each picture to the label's current size. A
        // label free to grow with its pixmap would shift the layout and change the next scaling.
        m_foto->setFixedSize(240, 160);
        m_foto->setAlignment(Qt::AlignCenter);
        m_foto->setFrameShape(QFrame::StyledPanel);
        h->addWidget(m_foto);
        auto* vb = new QVBoxLayout;
        auto* ins = botao(QStringLiteral("Inserir"), "Inserir1", p);
        auto* exc = botao(QStringLiteral("Excluir"), "Excluir1", p);
        auto* ocultar = botao(QStringLiteral("Ocultar Fotos"), "Label27", p);
        connect(ins, &QPushButton::clicked, this, &TFrmImoveis::inserirFoto);
        connect(exc, &QPushButton::clicked, this, &TFrmImoveis::excluirFoto);
        connect(ocultar, &QPushButton::clicked, p, &QWidget::hide);
        vb->addWidget(ins);
        vb->addWidget(exc);
        vb->addWidget(ocultar);
        vb->addStretch(1);
        h->addLayout(vb);
    }
    // Videos: listed, kept and played in the panel's player.
    {
        auto* p = novo("Videos_PnVideos", "Vídeos");
        p->setObjectName(QStringLiteral("PnVideos"));
        auto* h = new QHBoxLayout(p);
        m_modeloVideos = new ui::ModeloConsulta(*dmDados->SqlVideos, this);
        m_modeloVideos->setColunas({{campos::Videos::Descricao, QStringLiteral("Descrição"), 200},
                                    {campos::Videos::Caminho, QStringLiteral("Arquivo"), 300}});
        m_gradeVideos = new ui::GradeDados(p);
        m_gradeVideos->setObjectName(QStringLiteral("DBGrid3"));
        m_gradeVideos->setModelo(m_modeloVideos);
        h->addWidget(m_gradeVideos, 1);
        m_reprodutor = new imoveis::ReprodutorVideo(p);
        h->addWidget(m_reprodutor, 1);
        // The player's own request and a double click on the list end in the same method, so the
        // form always supplies the path from the selected row and the player needs no knowledge of
        // the query.
        connect(m_reprodutor, &imoveis::ReprodutorVideo::reproduzirPedido, this, &TFrmImoveis::reproduzirVideo);
        connect(m_gradeVideos, &QAbstractItemView::doubleClicked, this, &TFrmImoveis::reproduzirVideo);
        auto* vb = new QVBoxLayout;
        auto* ins = botao(QStringLiteral("Inserir"), "MenuItem1", p);
        auto* exc = botao(QStringLiteral("Excluir"), "MenuItem2", p);
        auto* ocultar = botao(QStringLiteral("Ocultar Videos"), "Label42", p);
        connect(ins, &QPushButton::clicked, this, &TFrmImoveis::inserirVideo);
        connect(exc, &QPushButton::clicked, this, &TFrmImoveis::excluirVideo);
        connect(ocultar, &QPushButton::clicked, p, &QWidget::hide);
        vb->addWidget(ins);
        vb->addWidget(exc);
        vb->addWidget(ocultar);
        vb->addStretch(1);
        h->addLayout(vb);
    }
    // The description of a new photo or video.
    {
        // One panel serves both kinds of media. It is shown and hidden only through
        // habilitarEdicaoMidia, and OK is its single way out, which is why confirmarDescricao
        // releases the form even when saving fails.
        auto* p = novo("Descreve_PnDescreve", "");
        p->setObjectName(QStringLiteral("PnDescreve"));
        auto* h = new QHBoxLayout(p);
        m_tituloDescreve = new QLabel(p);
        h->addWidget(m_tituloDescreve);
        m_descricaoMidia = new QLineEdit(p);
        m_descricaoMidia->setMaxLength(40);
        h->addWidget(m_descricaoMidia, 1);
        auto* ok = botao(QStringLiteral("OK"), "Label28", p); // Label28Click / Label44Click
        connect(ok, &QPushButton::clicked, this, &TFrmImoveis::confirmarDescricao);
        h->addWidget(ok);
    }
    // Data panel.
    {
        auto* p = novo("Dados_PnDados", "Dados");
        p->setObjectName(QStringLiteral("PnDados"));
        auto* h = new QHBoxLayout(p);
        m_textoDados = new QPlainTextEdit(p);
        m_textoDados->setReadOnly(true);
        m_textoDados->setMaximumHeight(200);
        h->addWidget(m_textoDados, 1);
        auto* voltar = botao(QStringLiteral("Voltar"), "Image17", p);
        connect(voltar, &QPushButton::clicked, p, &QWidget::hide);
        h->addWidget(voltar);
    }
    // Extra phones.
    {
        auto* p = novo("Telefones_GroupBox4", "Telefones adicionais");
        p->setObjectName(QStringLiteral("GroupBox4"));
        auto* h = new QHBoxLayout(p);
        // The memo is tied to a field of m_ds, the form's data source, and is also registered in
        // m_controles under a lower-case key. Ok below merely hides the panel; that handler posts
        // nothing.
        auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(I::Teladd), p);
        m->setMaximumHeight(80);
        m_controles.insert(QStringLiteral("teladd"), m);
        h->addWidget(m, 1);
        auto* ok = botao(QStringLiteral("Ok"), "Button1", p);
        connect(ok, &QPushButton::clicked, p, &QWidget::hide);
        h->addWidget(ok);
    }
    // Extra brokers.
    {
        auto* p = novo("Corretores_GroupBox5", "Corretores adicionais");
        p->setObjectName(QStringLiteral("GroupBox5"));
        auto* h = new QHBoxLayout(p);
        auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(I::CorretoresAdd), p);
        m->setMaximumHeight(80);
        m_controles.insert(QStringLiteral("corretoresadd"), m);
        h->addWidget(m, 1);
        // This combo is given a list but no field of m_ds, unlike the memo beside it. It only
        // offers a choice, which adicionarCorretor handles when + is pressed.
        m_corretorAdd = new ui::ComboLookup(p);
        m_corretorAdd->setLista(*dmDados->TblCorretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
        h->addWidget(m_corretorAdd);
        auto* mais = botao(QStringLiteral("+"), "Button3", p);
        connect(mais, &QPushButton::clicked, this, &TFrmImoveis::adicionarCorretor);
        h->addWidget(mais);
        auto* ok = botao(QStringLiteral("Ok"), "Button2", p);
        // Unlike the phones panel, closing this one also brings the tabs back into view. m_abas is
        // read when the button is clicked, not when the panel is built.
        connect(ok, &QPushButton::clicked, this, [this, p] {
            p->hide();
            m_abas->show();
        });
        h->addWidget(ok);
    }
}

// The preview is emptied because it may still hold a picture from a previously viewed property.
// Clicking a row fills it again.
void TFrmImoveis::mostrarFotos()
{
    recarregarListas();
    m_foto->clear();
    m_paineis.value(QStringLiteral("Fotos"))->show();
}

// Turns the clicked grid row into a picture by moving the query to that row and reading its path.
// With no current row, row() is -1, and that case leaves quietly, as do a property code of 0, a
// closed query and a failed move.
void TFrmImoveis::mostrarFoto()
{
    const int linha = m_gradeFotos->currentIndex().row();
    db::Query& q = *dmDados->SqlFotos;
    if (codigoAtual() == 0 || !q.active() || linha < 0 || !q.moveTo(linha))
        return;
    const QString caminho = q.campo(campos::Fotos::Caminho).asString();
    if (caminho.isEmpty())
        return;
    if (!imoveis::arquivoDeMidia(caminho, imoveis::extensoesFoto())) {
        dialogos().aviso(QStringLiteral("O arquivo da foto não foi encontrado ou não é uma imagem:\n") + caminho);
        return;
    }
    // Passing the file check does not guarantee that the contents decode. A damaged file gives a
    // null image, which is reported separately from a missing one.
    QImageReader leitor(caminho);
    const QImage img = leitor.read();
    if (img.isNull()) {
        dialogos().aviso(QStringLiteral("Não foi possível abrir a foto:\n") + caminho);
        return;
    }
    // The picture is fitted whole inside the label with its proportions kept. A 4000 x 3000 photo
    // in the 240 x 160 label is limited by height and becomes 213 x 160.
    m_foto->setPixmap(QPixmap::fromImage(img).scaled(m_foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Passing false enters description mode: everything but the description panel is locked. The lock
// on the record bar matters because confirmarDescricao asks for codigoAtual() again, and a change
// of record in between would attach the file to another property. Every call with false needs a
// later call with true.
void TFrmImoveis::habilitarEdicaoMidia(bool sim)
{
    m_barra->setEnabled(sim);
    m_abas->setEnabled(sim);
    m_paineis.value(QStringLiteral("Fotos"))->setEnabled(sim);
    m_paineis.value(QStringLiteral("Videos"))->setEnabled(sim);
    m_paineis.value(QStringLiteral("Descreve"))->setVisible(!sim);
}

// First half of adding a photo or video. It only remembers the choice and opens the description
// panel; the row is written by confirmarDescricao. A code of 0, a cancelled dialog or a refused
// file returns before any state changes.
void TFrmImoveis::inserirMidia(const EscolhaMidia& e)
{
    if (codigoAtual() == 0)
        return;
    const QString arquivo = dialogos().abrirArquivo(e.titulo, e.filtros);
    if (arquivo.isEmpty())
        return;
    // The dialog's filters only narrow what is listed, so the chosen file is still checked against
    // the extensions for this kind of media.
    if (!imoveis::arquivoDeMidia(arquivo, e.extensoes)) {
        dialogos().aviso(e.recusa);
        return;
    }
    m_tabelaMidia = e.tabela;
    // The path waits on the line edit as a dynamic property until OK is pressed. Clearing the text
    // on the next line does not touch it, and confirmarDescricao must read it under the same name.
    m_descricaoMidia->setProperty("caminho", arquivo);
    m_descricaoMidia->clear();
    m_tituloDescreve->setText(e.tituloDescricao);
    habilitarEdicaoMidia(false);
}

void TFrmImoveis::inserirFoto()
{
    // The values are positional and mostly strings, so swapping two would still compile. The first
    // is the table key, the second the dialog title. The filters should stay in step with
    // extensoesFoto(), or a listed file could be refused.
    inserirMidia({QStringLiteral("Fotos"), QStringLiteral("Fotos"),
                  QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;PNG (*.png)"),
                  QStringLiteral("O arquivo escolhido não existe ou não é uma imagem."),
                  QStringLiteral("Insira a Descrição da Foto"), imoveis::extensoesFoto()});
}

void TFrmImoveis::inserirVideo()
{
    // The first "Videos" has no accent because confirmarDescricao compares it exactly; the
    // accented one is just the dialog title. Changing the key would send the row to the photo
    // table.
    inserirMidia({QStringLiteral("Videos"), QStringLiteral("Vídeos"),
                  QStringLiteral("Windows Media Video (*.wmv);;AVI (*.avi);;MPG (*.mpg);;MPEG (*.mpeg);;MP4 (*.mp4)"),
                  QStringLiteral("O arquivo escolhido não existe ou não é um vídeo."),
                  QStringLiteral("Insira a Descrição do Vídeo"), imoveis::extensoesVideo()});
}

// Second half of adding media: appends a row holding the property code, the path and the
// description. An empty description is not refused here. Any key other than "Videos" selects the
// photo table.
void TFrmImoveis::confirmarDescricao()
{
    db::Table& t = m_tabelaMidia == QStringLiteral("Videos") ? *dmDados->TblVideos : *dmDados->TblFotos;
    const bool ok = ui::executarAcao([&] {
        if (!t.active())
            t.open();
        if (!t.append())
            return false;
        // Photos and videos have the same columns.
        static_assert(std::string_view(campos::Fotos::Caminho) == campos::Videos::Caminho &&
                      std::string_view(campos::Fotos::Imovel) == campos::Videos::Imovel &&
                      std::string_view(campos::Fotos::Descricao) == campos::Videos::Descricao);
        t.campo(campos::Fotos::Imovel).setAsFloat(codigoAtual());
        // Only the path is stored, not the file's contents. If a photo is later moved or deleted,
        // its row remains and mostrarFoto warns when it is clicked.
        t.campo(campos::Fotos::Caminho).setAsString(m_descricaoMidia->property("caminho").toString());
        t.campo(campos::Fotos::Descricao).setAsString(m_descricaoMidia->text(), db::Excesso::Cortar);
        if (!t.post()) {
            t.cancel();
            return false;
        }
        return true;
    });
    // Catches a failure that left the table in the middle of an append without reaching the cancel
    // above. The state test avoids a second cancel when the row has already been dropped.
    if (!ok && t.state() != db::Estado::Navegacao)
        t.cancel();
    // Runs after success and failure alike, since otherwise the form would stay locked.
    habilitarEdicaoMidia(true);
    recarregarListas();
}

// Deletes the database row and leaves the picture file on disk. The list comes from a query, so
// the deletion goes through TblFotos, found by the key of the selected row.
void TFrmImoveis::excluirFoto()
{
    const int linha = m_gradeFotos->currentIndex().row();
    db::Query& q = *dmDados->SqlFotos;
    if (!q.active() || linha < 0 || !q.moveTo(linha) || q.campo(campos::Fotos::Caminho).asString().isEmpty())
        return;
    if (!dialogos().okCancelar(QStringLiteral("Posso excluir este registro?")))
        return;
    const QVariant codigo = q.campo(campos::Fotos::Codigo).value();
    ui::executarAcao([&] {
        db::Table& t = *dmDados->TblFotos;
        if (!t.active())
            t.open();
        // The order matters: remove() acts on the table's current row, so it must run only once
        // locate() has found the key. Otherwise an unrelated photo could be deleted.
        return t.locate(campos::Fotos::Codigo, codigo) && t.remove();
    });
    // The preview may be showing the photo just removed, so it is emptied before the lists are
    // read again.
    m_foto->clear();
    recarregarListas();
}

// Works as excluirFoto does, on the video query and table, with no preview to empty. The video
// file itself stays on disk.
void TFrmImoveis::excluirVideo()
{
    const int linha = m_gradeVideos->currentIndex().row();
    db::Query& q = *dmDados->SqlVideos;
    if (!q.active() || linha < 0 || !q.moveTo(linha) || q.campo(campos::Videos::Caminho).asString().isEmpty())
        return;
    if (!dialogos().okCancelar(QStringLiteral("Posso excluir este registro?")))
        return;
    const QVariant codigo = q.campo(campos::Videos::Codigo).value();
    ui::executarAcao([&] {
        db::Table& t = *dmDados->TblVideos;
        if (!t.active())
            t.open();
        return t.locate(campos::Videos::Codigo, codigo) && t.remove();
    });
    recarregarListas();
}

// A missing selection gets a message here, where mostrarFoto stays silent, because the player can
// ask for playback with no row chosen.
void TFrmImoveis::reproduzirVideo()
{
    const int linha = m_gradeVideos->currentIndex().row();
    db::Query& q = *dmDados->SqlVideos;
    if (!q.active() || linha < 0 || !q.moveTo(linha)) {
        dialogos().aviso(QStringLiteral("Escolha na lista o vídeo a reproduzir."));
        return;
    }
    m_reprodutor->reproduzir(q.campo(campos::Videos::Caminho).asString());
}

// The list is refreshed before the panel appears, so stale rows are not shown first.
void TFrmImoveis::mostrarVideos()
{
    recarregarListas();
    m_paineis.value(QStringLiteral("Videos"))->show();
}
