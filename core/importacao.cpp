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
    m_duplicados = new QGroupBox(QStringLiteral("O que fazer com os registros duplicados"), grupoImportar);
    m_duplicados->setObjectName(QStringLiteral("RadioGroup1"));
    m_pulo = new QRadioButton(QStringLiteral("Pulo"), m_duplicados);
    m_pulo->setObjectName(QStringLiteral("Pulo"));
    m_copio = new QRadioButton(QStringLiteral("Copio (Pode gerar duplicidade em seus dados)"), m_duplicados);
    m_copio->setObjectName(QStringLiteral("Copio"));
    m_pulo->setChecked(true);
    auto* radios = new QVBoxLayout(m_duplicados);
    radios->addWidget(m_pulo);
    radios->addWidget(m_copio);
    m_importar = new QPushButton(QStringLiteral("Importar"), grupoImportar);
    m_importar->setObjectName(QStringLiteral("JvXPButton2")); // JvXPButton2Click, BaixaArquivo: importar()
    auto* linhasImportar = new QVBoxLayout(grupoImportar);
    linhasImportar->addWidget(m_duplicados);
    linhasImportar->addWidget(m_importar, 0, Qt::AlignRight);

    // Exporting.
    auto* grupoExportar = new QGroupBox(QStringLiteral("Exportar Dados"), this);
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setRootPath(QDir::rootPath());
    m_listaPastas = new QTreeView(grupoExportar);
    m_listaPastas->setObjectName(QStringLiteral("JvDirectoryListBox1"));
    m_listaPastas->setModel(m_pastas);
    m_listaPastas->setHeaderHidden(true);
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        m_listaPastas->hideColumn(c);
    m_tabelas = new QListWidget(grupoExportar);
    m_tabelas->setObjectName(QStringLiteral("ListBox1"));
    m_tabelas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const exportacao::TabelaExportavel& t : exportacao::tabelas())
        m_tabelas->addItem(t.legenda);
    m_tabelas->sortItems();
    m_exportar = new QPushButton(QStringLiteral("Exportar"), grupoExportar);
    m_exportar->setObjectName(QStringLiteral("JvXPButton1")); // JvXPButton1Click: exportar()
    auto* linhasExportar = new QVBoxLayout(grupoExportar);
    linhasExportar->addWidget(new QLabel(QStringLiteral("Exportar o arquivo em"), grupoExportar));
    linhasExportar->addWidget(m_listaPastas, 1);
    linhasExportar->addWidget(new QLabel(QStringLiteral("Exportar"), grupoExportar));
    linhasExportar->addWidget(m_tabelas, 1);
    linhasExportar->addWidget(new QLabel(QStringLiteral("CTRL = seleção múltipla"), grupoExportar));
    linhasExportar->addWidget(m_exportar, 0, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupoImportar);
    layout->addWidget(grupoExportar, 1);
    resize(415, 411);
    definirPasta(QDir::homePath());

    connect(m_exportar, &QPushButton::clicked, this, &TFrmImportacao::exportar);
    connect(m_importar, &QPushButton::clicked, this, &TFrmImportacao::importar);
}

void TFrmImportacao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        conferirPermissao(); // FormShow
}

void TFrmImportacao::conferirPermissao()
{
    m_importar->setEnabled(!SomenteLeitura);
}

QString TFrmImportacao::pastaEscolhida() const
{
    const QModelIndex i = m_listaPastas->currentIndex();
    return i.isValid() ? m_pastas->filePath(i) : QString();
}

void TFrmImportacao::definirPasta(const QString& pasta)
{
    const QModelIndex i = m_pastas->index(QDir(pasta).absolutePath());
    m_listaPastas->setCurrentIndex(i);
    m_listaPastas->scrollTo(i);
}

void TFrmImportacao::selecionarTabelas(const QStringList& legendas)
{
    for (int i = 0; i < m_tabelas->count(); ++i)
        m_tabelas->item(i)->setSelected(legendas.contains(m_tabelas->item(i)->text()));
}

importacao::Modo TFrmImportacao::modo() const
{
    return m_copio->isChecked() ? importacao::Modo::Copio : importacao::Modo::Pulo;
}

void TFrmImportacao::exportar()
{
    const QString pasta = pastaEscolhida();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        dialogos().erro(QStringLiteral("Escolha a pasta onde gravar o arquivo."));
        return;
    }
    QStringList nomes;
    for (const QListWidgetItem* item : m_tabelas->selectedItems())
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

void TFrmImportacao::importar()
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
