#include "core/logotipo.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace logotipo {

QImage carregarLogotipo(const QString& caminho, QString* erro)
{
    if (erro)
        erro->clear();
    if (caminho.trimmed().isEmpty())
        return {};
    if (!QFileInfo(caminho).isFile()) {
        if (erro)
            *erro = QStringLiteral("O arquivo do logotipo não foi encontrado: %1").arg(caminho);
        return {};
    }
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    QImage imagem = leitor.read();
    if (imagem.isNull() && erro)
        *erro = QStringLiteral("Não foi possível ler o logotipo %1: %2").arg(caminho, leitor.errorString());
    return imagem;
}

relatorio::DadosEmpresa dadosEmpresa(db::Database& banco)
{
    return cadastros::lerDadosEmpresa(banco);
}

relatorio::DadosEmpresa dadosEmpresa()
{
    return dadosEmpresa(dmDados->banco());
}

QImage logotipoEmpresa(db::Database& banco)
{
    QString erro;
    const QImage imagem = carregarLogotipo(dadosEmpresa(banco).logotipo, &erro);
    if (!erro.isEmpty())
        logerros::registrarErro(erro); // the page is printed without it
    return imagem;
}

QImage logotipoEmpresa()
{
    return logotipoEmpresa(dmDados->banco());
}

} // namespace logotipo
