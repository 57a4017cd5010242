#include "boleto/layout/saida_boleto.h"

#include "boleto/banks/banco000.h"
#include "boleto/layout/layout_boleto.h"
#include "boleto/layout/preencher_layout.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/titulo.h"
#include "platform/os/arquivo_salvo.h"
#include "platform/report/saida.h"

#include <QtCore/QXmlStreamWriter>
#include <QtGui/QPdfWriter>

namespace {

// The document's metadata with its author (the PDF's XMP packet).
QByteArray metadadosXmp(const QString& titulo, const QString& autor)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString xmp = QStringLiteral("http://ns.adobe.com/xap/1.0/");
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("begin='' id='W5M0MpCehiHzreSzNTczkc9d'"));
    w.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    w.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    w.writeNamespace(rdf, QStringLiteral("rdf"));
    w.writeNamespace(dc, QStringLiteral("dc"));
    w.writeNamespace(xmp, QStringLiteral("xmp"));
    w.writeStartElement(rdf, QStringLiteral("RDF"));
    w.writeStartElement(rdf, QStringLiteral("Description"));
    w.writeAttribute(rdf, QStringLiteral("about"), QString());
    w.writeAttribute(xmp, QStringLiteral("CreatorTool"), QStringLiteral("Nivo"));
    w.writeStartElement(dc, QStringLiteral("title"));
    w.writeStartElement(rdf, QStringLiteral("Alt"));
    w.writeStartElement(rdf, QStringLiteral("li"));
    w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    w.writeCharacters(titulo);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(dc, QStringLiteral("creator"));
    w.writeStartElement(rdf, QStringLiteral("Seq"));
    w.writeTextElement(rdf, QStringLiteral("li"), autor);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeProcessingInstruction(QStringLiteral("xpacket"), QStringLiteral("end='w'"));
    return xml;
}

} // namespace

bool EscreverPdfBoleto(const TLayoutBoleto& layout, const QString& caminho, const QString& autor, QString* erro)
{
    arquivos::ArquivoSalvo arquivo(caminho, QStringLiteral("o arquivo PDF"));
    const bool ok = [&] {
        if (!arquivo.abrir())
            return false;
        {
            QPdfWriter pdf(&arquivo.dispositivo());
            pdf.setTitle(layout.titulo());
            pdf.setCreator(QStringLiteral("Nivo"));
            if (!autor.isEmpty())
                pdf.setDocumentXmpMetadata(metadadosXmp(layout.titulo(), autor));
            if (!relatorio::pintar(layout, pdf)) {
                arquivo.cancelar(QStringLiteral("falha ao desenhar a página"));
                return false;
            }
        } // the writer puts the PDF's trailer out when it ends
        return arquivo.concluir();
    }();
    if (!ok && erro)
        *erro = arquivo.erro();
    return ok;
}

void GerarPDF(TTitulo& titulo, const QString& nomeArquivo, const QString& autor)
{
    if (nomeArquivo.trimmed().isEmpty())
        throw ErroBoleto(QStringLiteral("Nome do arquivo inválido."));
    // A slip without a bank is previewed, never sent: "Banco não informado".
    ConferirBancoInformado(titulo);
    TLayoutBoleto layout;
    PreencherLayout(titulo, layout);
    QString erro;
    if (!EscreverPdfBoleto(layout, nomeArquivo, autor, &erro))
        throw ErroArquivoBoleto(erro);
}

