#include "core/importacao.h"

#include "modelo/dm.h"
#include "core/exportacao.h"
#include "modelo/sessao.h"
#include "platform/os/relogio.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFileSystemModel>
#include <QtGui/QShowEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

TFrmImportacao::TFrmImportacao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImportacao"));
    setWindowTitle(QStringLiteral("Importação / Exportação"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    // Importing.
    auto* grupoImportar = new QGroupBox(QStringLiteral("Importar Dados"), this);
    RadioGroup1 = new QGroupBox(QStringLiteral("O que fazer com os registros duplicados"), grupoImportar);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Pulo = new QRadioButton(QStringLiteral("Pulo"), RadioGroup1);
    Copio = new QRadioButton(QStringLiteral("Copio (Pode gerar duplicidade em seus dados)"), RadioGroup1);
    Pulo->setChecked(true);
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(Pulo);
    radios->addWidget(Copio);
    JvXPButton2 = new QPushButton(QStringLiteral("Importar"), grupoImportar);
    JvXPButton2->setObjectName(QStringLiteral("JvXPButton2"));
    auto* importar = new QVBoxLayout(grupoImportar);
    importar->addWidget(RadioGroup1);
    importar->addWidget(JvXPButton2, 0, Qt::AlignRight);

    // Exporting.
    auto* grupoExportar = new QGroupBox(QStringLiteral("Exportar Dados"), this);
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setRootPath(QDir::rootPath());
    JvDirectoryListBox1 = new QTreeView(grupoExportar);
    JvDirectoryListBox1->setObjectName(QStringLiteral("JvDirectoryListBox1"));
    JvDirectoryListBox1->setModel(m_pastas);
    JvDirectoryListBox1->setHeaderHidden(true);
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        JvDirectoryListBox1->hideColumn(c);
    ListBox1 = new QListWidget(grupoExportar);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const exportacao::TabelaExportavel& t : exportacao::tabelas())
        ListBox1->addItem(t.legenda);
    ListBox1->sortItems();
    JvXPButton1 = new QPushButton(QStringLiteral("Exportar"), grupoExportar);
    JvXPButton1->setObjectName(QStringLiteral("JvXPButton1"));
    auto* exportar = new QVBoxLayout(grupoExportar);
    exportar->addWidget(new QLabel(QStringLiteral("Exportar o arquivo em"), grupoExportar));
    exportar->addWidget(JvDirectoryListBox1, 1);
    exportar->addWidget(new QLabel(QStringLiteral("Exportar"), grupoExportar));
    exportar->addWidget(ListBox1, 1);
    exportar->addWidget(new QLabel(QStringLiteral("CTRL = seleção múltipla"), grupoExportar));
    exportar->addWidget(JvXPButton1, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupoImportar);
    layout->addWidget(grupoExportar, 1);
    resize(415, 411);
    definirPasta(QDir::homePath());

    connect(JvXPButton1, &QPushButton::clicked, this, &TFrmImportacao::JvXPButton1Click);
    connect(JvXPButton2, &QPushButton::clicked, this, &TFrmImportacao::JvXPButton2Click);
}

void TFrmImportacao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TFrmImportacao::FormShow()
{
    JvXPButton2->setEnabled(!SomenteLeitura);
}

QString TFrmImportacao::pastaEscolhida() const
{
    const QModelIndex i = JvDirectoryListBox1->currentIndex();
    return i.isValid() ? m_pastas->filePath(i) : QString();
}

void TFrmImportacao::definirPasta(const QString& pasta)
{
    const QModelIndex i = m_pastas->index(QDir(pasta).absolutePath());
    JvDirectoryListBox1->setCurrentIndex(i);
    JvDirectoryListBox1->scrollTo(i);
}

void TFrmImportacao::selecionarTabelas(const QStringList& legendas)
{
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSelected(legendas.contains(ListBox1->item(i)->text()));
}

importacao::Modo TFrmImportacao::modo() const
{
    return Copio->isChecked() ? importacao::Modo::Copio : importacao::Modo::Pulo;
}

void TFrmImportacao::JvXPButton1Click()
{
    const QString pasta = pastaEscolhida();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        dialogos().erro(QStringLiteral("Escolha a pasta onde gravar o arquivo."));
        return;
    }
    QStringList nomes;
    for (const QListWidgetItem* item : ListBox1->selectedItems())
        if (const auto* t = exportacao::porLegenda(item->text()))
            nomes << t->nome;
    const QDate hoje = relogio::hoje();
    const exportacao::Resultado r = exportacao::exportar(dmDados->banco(), pasta, hoje, nomes);
    if (!r.erroArquivo.isEmpty()) {
        dialogos().erro(QStringLiteral("Não consegui gravar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(r.arquivo), r.erroArquivo));
        return;
    }
    if (!r.falhas.isEmpty())
        dialogos().erro(r.motivos.isEmpty() ? QStringLiteral("Encontrei um ou mais erros ao exportar")
                                            : QStringLiteral("Encontrei um ou mais erros ao exportar\n\n") +
                                                  r.motivos.join(QStringLiteral("\n")));
    else
        dialogos().informacao(QStringLiteral("Exportei com sucesso para ") + QDir::toNativeSeparators(pasta));
    if (r.caracteresTrocados)
        dialogos().aviso(QStringLiteral("Alguns caracteres não existem na codificação do arquivo (Windows-1252) "
                                        "e foram gravados como \"?\"."));
}

void TFrmImportacao::JvXPButton2Click()
{
    BaixaArquivo();
}

void TFrmImportacao::BaixaArquivo()
{
    const QString arquivo =
        dialogos().abrirArquivo(QStringLiteral("Importar"), QStringLiteral("Nivo Profissional (*.cli)"));
    if (arquivo.isEmpty())
        return;
    importarArquivo(arquivo);
}

importacao::Resultado TFrmImportacao::importarArquivo(const QString& arquivo)
{
    importacao::Resultado r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.mensagem =
            QStringLiteral("Não consegui ler o arquivo %1: %2").arg(QDir::toNativeSeparators(arquivo), f.errorString());
        dialogos().erro(r.mensagem);
        return r;
    }
    const QByteArray conteudo = f.readAll();
    importacao::Opcoes opcoes;
    opcoes.modo = modo();
    opcoes.nivelUsuario = NivelUsuario;
    opcoes.somenteLeitura = SomenteLeitura;
    r = importacao::importar(dmDados->banco(), conteudo, opcoes);
    if (!r.ok) {
        dialogos().erro(r.mensagem);
        return r;
    }
    const importacao::Contagem& c = r.contagem;
    dmDados->Log(
        QStringLiteral("TFrmImportacao"), QStringLiteral("Importação"), QFileInfo(arquivo).fileName(),
        opcoes.modo == importacao::Modo::Pulo ? QStringLiteral("Pulo") : QStringLiteral("Copio"),
        QStringLiteral("%1 incluídos, %2 atualizados, %3 pulados").arg(c.incluidos).arg(c.atualizados).arg(c.pulados));
    dialogos().informacao(r.mensagem);
    return r;
}
