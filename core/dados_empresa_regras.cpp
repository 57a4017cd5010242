#include "core/dados_empresa_regras.h"

#include "modelo/campos.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"

#include <QtCore/QStringList>
#include <QtGui/QImageReader>

namespace dadosempresa {

namespace {
const QString CampoLogotipo = QString::fromLatin1(campos::Dados::Logotipo);
}

void mostrarPrimeiro(db::Table& dados)
{
    if (dados.active() && dados.state() == db::Estado::Navegacao)
        ui::executarAcao([&] {
            dados.first();
            return true;
        });
}

QString caminhoLogotipo(db::Table& dados)
{
    try {
        if (dados.active() && (dados.state() != db::Estado::Navegacao || !dados.isEmpty()))
            return dados.campo(CampoLogotipo).asString();
    } catch (const db::Erro&) {
    }
    return {};
}

bool escreverLogotipo(db::Table& dados, const QString& arquivo)
{
    return ui::executarAcao([&] {
        dados.campo(CampoLogotipo).setAsString(arquivo);
        return true;
    });
}

QString filtroImagens()
{
    QStringList padroes;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(f);
    return QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(padroes.join(u' '));
}

} // namespace dadosempresa
