#include "core/logotipo.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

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
    db::Query q(banco, QStringLiteral("SELECT nome, endereco, bairro, cidade, uf, cep, telefone, site, email, creci, "
                                      "cnpj, logotipo FROM dados ORDER BY codigo"));
    q.open();
    relatorio::DadosEmpresa d;
    if (q.eof())
        return d;
    auto texto = [&q](const char* coluna) { return q.campo(QString::fromUtf8(coluna)).asString(); };
    d.nome = texto(campos::Dados::Nome);
    d.endereco = texto(campos::Dados::Endereco);
    d.bairro = texto(campos::Dados::Bairro);
    d.cidade = texto(campos::Dados::Cidade);
    d.uf = texto(campos::Dados::UF);
    d.cep = texto(campos::Dados::Cep);
    d.telefone = texto(campos::Dados::Telefone);
    d.site = texto(campos::Dados::Site);
    d.email = texto(campos::Dados::Email);
    d.creci = texto(campos::Dados::Creci);
    d.cnpj = texto(campos::Dados::Cnpj);
    d.logotipo = texto(campos::Dados::Logotipo);
    return d;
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
