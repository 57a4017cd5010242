#include "tests/rentals/recibos/escritorio_teste.h"

#include "platform/db/database.h"
#include "platform/report/relatorio.h"
#include "tests/support/apoio_pdf.h"

namespace escritorioteste {

void Escritorio::empresa(const QString& nome, const QString& cnpj)
{
    m_banco.executar(QStringLiteral("UPDATE dados SET nome = ?, endereco = ?, bairro = ?, cidade = ?, uf = ?, "
                                    "telefone = ?, cnpj = ?, representante = ?, creci = ? WHERE codigo = 1"),
                     {nome, QStringLiteral("Av. Goiás, 1500"), QStringLiteral("Centro"), QStringLiteral("Goiânia"),
                      QStringLiteral("GO"), QStringLiteral("(62)3222-0000"), cnpj, QStringLiteral("Carlos Mendes"),
                      QStringLiteral("CRECI-GO 4321")});
}

void Escritorio::pessoa(const Pessoa& p)
{
    m_banco.executar(QStringLiteral("INSERT INTO clientes (codigo, nome, cpf_cnpj, endereco, bairro, cidade, uf, rg, "
                                    "conjuge, cpf_c, rg_c, profissao, nacionalidade, estado_civ, telefone, emissor) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p.codigo, p.nome, p.cpf, QStringLiteral("Rua 7, 120"), QStringLiteral("Setor Oeste"),
                      QStringLiteral("Goiânia"), QStringLiteral("GO"), p.rg, p.conjuge, p.cpfConjuge, p.rgConjuge,
                      QStringLiteral("Professora"), QStringLiteral("Brasileira"), QStringLiteral("Casada"),
                      QStringLiteral("(62)99999-0000"), QStringLiteral("SSP-GO")});
}

void Escritorio::imovel(const Imovel& i)
{
    m_banco.executar(QStringLiteral("INSERT INTO imoveis (codigo, cliente, proprietario, inicio, fim, garantia, "
                                    "desconto, endereco, bairro, cidade, uf, cep, vencimento) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {i.codigo, i.cliente, i.proprietario, i.inicio, i.fim, i.garantia, i.desconto, i.endereco,
                      QStringLiteral("Jardim América"), QStringLiteral("Goiânia"), QStringLiteral("GO"),
                      QStringLiteral("74.255-000"), 10});
}

qint64 Escritorio::contar(const QString& sql, const QVariantList& valores)
{
    const QVariant v = m_banco.valor(sql, valores);
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

QString gerarPdf(relatorio::Relatorio& r, const QString& caminho)
{
    QString erro;
    EXPECT_TRUE(r.gerarPdf(caminho, &erro)) << erro.toStdString();
    return caminho;
}

QString textoPdf(const QString& caminho)
{
    return apoio::compactar(apoio::paginasPdf(caminho).join(u'\f'));
}

relatorio::DadosEmpresa logoSemArquivo()
{
    relatorio::DadosEmpresa d;
    d.nome = QStringLiteral("Imobiliária Horizonte");
    d.endereco = QStringLiteral("Av. Goiás, 1500");
    d.cidade = QStringLiteral("Goiânia");
    d.uf = QStringLiteral("GO");
    return d;
}

int ocorrencias(const QString& texto, const QString& parte)
{
    return int(texto.count(parte));
}

} // namespace escritorioteste
