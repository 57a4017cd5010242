// TBancoBase: the rules of one bank. One class per bank code (TBanco001,
// TBanco104 ...), registered in the engine's registry (registro_bancos.h) and
// reached by the engine through the seven operations below. A bank class keeps
// no state: the registry holds one instance and calls its const operations.
//
// An operation a bank does not override keeps the base's answer, which is the
// engine's message for a missing operation (ErroBoleto), except FormatarBoleto
// (the default texts stay) and GetImagem (logo 0).
//
// Writing a bank (boleto/banks/bancoNNN.h/.cpp):
//   class TBanco104 : public TBancoBase {
//   public:
//       TBanco104() : TBancoBase(QStringLiteral("104")) {}
//       QString GetNomeBanco() const override;          // the printed name
//       std::uint8_t GetImagem() const override;        // the logo index
//       QString CalcularDigitoNossoNumero(const TTitulo&) const override;
//       void MontarCampoLivre(const TTitulo&, TCampoLivre&) const override;  // 25 digits
//       void FormatarBoleto(TTitulo&, QString&, QString&, QString&, QString&) const override;
//       bool GerarRemessa(TRemessa&, cnab::LinhasRemessa) const override;
//       bool LerRetorno(TRemessa&, const cnab::LinhasRetorno&) const override;
//   };
//   NIVO_REGISTRAR_BANCO(104, TBanco104)   // at the end of banco104.cpp
//   and its line in the table of the banks (boleto/banks/tabela_bancos.cpp)
// - Fields: FormatarCampo/CampoN/CampoA, Modulo10/Modulo11 (rotinas.h).
// - Records: constexpr tables of cnab::Campo checked by cnab::registro<240|400>
//   (cnab.h), written in order through cnab::SaidaRemessa; return lines read
//   with cnab::Ler / cnab::Linha, CNAB 240 details with cnab::PercorrerSegmentosTU.
// - Refusals: throw the shared texts of mensagens_banco.h, or ErroBoleto with
//   the bank's own text; ConferirTituloDoBanco400/240 below check each title.
// - A return reader fills remessa.Titulos (AdicionarCopia returns the new title
//   to fill in place). A field it cannot read refuses the line with its number
//   and position; the engine then drops every title of the file.
// - Shared code tables: tabelas_febraban.h. Today's date: relogio::hoje().
// - Tests: tests/boleto/motor/banco_exemplo.h is a complete small bank;
//   linha_retorno.h builds return lines field by field; titulos_teste.h a title.
#pragma once

#include "boleto/motor/carteira.h"
#include "boleto/motor/linhas_remessa.h"
#include "boleto/motor/linhas_retorno.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <optional>

class TTitulo;
class TRemessa;
class TBancoBase;

// The free field of a barcode as a bank writes it: its parts appended in
// order into room for the 25 characters, on the stack, with no string per
// title. A bank whose parts add up to another length (a digit of two
// characters) gets exactly what it appended, so the barcode refuses that
// length as it would refuse a string of it.
class TCampoLivre {
public:
    static constexpr int Largura = 25;

    TCampoLivre& operator<<(QStringView parte)
    {
        if (!m_longo && m_tamanho + parte.size() <= Largura) {
            for (qsizetype k = 0; k < parte.size(); ++k)
                m_c[m_tamanho + k] = parte[k];
            m_tamanho += parte.size();
        } else {
            acrescentarAlem(parte);
        }
        return *this;
    }
    TCampoLivre& operator<<(QChar c) { return *this << QStringView(&c, 1); }
    TCampoLivre& operator<<(const QString& parte) { return *this << QStringView(parte); }

    // Room for the next n characters, to be written by the caller; nullptr
    // when they do not fit in the 25 (then append them instead).
    QChar* reservar(qsizetype n)
    {
        if (m_longo || m_tamanho + n > Largura)
            return nullptr;
        QChar* p = m_c + m_tamanho;
        m_tamanho += n;
        return p;
    }

    // What was appended.
    QStringView vista() const { return m_longo ? QStringView(m_texto) : QStringView(m_c, m_tamanho); }
    QString texto() const { return vista().toString(); }

private:
    friend class TBancoBase;
    void acrescentarAlem(QStringView parte);

    QChar m_c[Largura];
    qsizetype m_tamanho = 0;
    bool m_longo = false;
    bool m_pedidoComoTexto = false; // asked for through GetCampoLivreCodigoBarra
    QString m_texto;
};

class TBancoBase {
public:
    // `codigo`: the three digits the class is registered under ("001").
    explicit TBancoBase(QString codigo);
    virtual ~TBancoBase();
    TBancoBase(const TBancoBase&) = delete;
    TBancoBase& operator=(const TBancoBase&) = delete;

    const QString& Codigo() const { return m_codigo; }

    // The printed bank name. Missing: "O nome do banco %s não está disponível".
    virtual QString GetNomeBanco() const;
    // Index of the bank's logo in the slip layouts' image list.
    virtual std::uint8_t GetImagem() const;
    // The 25-digit free field of the title's barcode, appended to `campo`
    // (what the barcode is built from). Missing: "A geração de código de
    // barras para títulos do banco %s não está disponível". A bank that
    // answers through GetCampoLivreCodigoBarra instead keeps this default,
    // which appends that answer.
    virtual void MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const;
    // The same free field as a string: MontarCampoLivre's, unless the bank
    // overrides this one instead.
    virtual QString GetCampoLivreCodigoBarra(const TTitulo& titulo) const;
    // The check digit of the title's nosso número. Missing: "O cálculo do dígito
    // do nosso número para o banco %s não está disponível".
    virtual QString CalcularDigitoNossoNumero(const TTitulo& titulo) const;
    // Rewrites the four slip texts as the bank shows them. May change the title
    // (a bank may replace its payment place). Missing: the texts stay.
    virtual void FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                QString& especieDocumento) const;
    // Reads the return file's lines (without line ends; line i is line i + 1
    // of the file) into remessa.Titulos. The engine hands a file read from
    // disk as its bytes (cnab::LinhasRetorno); a bank reads each line through
    // cnab::Linha. Missing: "O processamento de arquivo retorno do banco %s
    // não está disponível".
    virtual bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;
    // The same lines as a list of decoded strings. By default the list is
    // handed to the reader above as it stands; a bank that reads lists only
    // overrides this one instead, and then gets a file's lines decoded.
    virtual bool LerRetorno(TRemessa& remessa, const QStringList& linhas) const;
    // Writes the remittance of remessa.Titulos to `linhas` in order, lines
    // without line ends (the engine's file writer sends each to the file as
    // it comes); True when they are to be saved. Missing: "A geração de arquivo
    // remessa para o banco %s não está disponível".
    virtual bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const;
    // How the bank reads the account's carteira (carteira.h): the slip, the
    // barcode and both layouts take it through CarteiraDoTitulo. Default: the
    // text as typed (a bank that places it nowhere by position).
    virtual TRegraCarteira RegraCarteira() const { return {}; }

    // CNAB 240 writers (the bank's own or a layout it holds): "O título (Nosso
    // Número: %s) não pertence ao banco %s (%s)".
    void ConferirTituloDoBanco240(const TTitulo& titulo) const;
    // CNAB 400 writers (the bank's own or a layout it holds): "Titulo não
    // pertence ao banco %s - %s" when the title's bank is not this class's.
    void ConferirTituloDoBanco400(const TTitulo& titulo) const;
    // CNAB 400 writers, for each title: ConferirTituloDoBanco400, then
    // "Ocorrência inválida em remessa ..." when `codigoMovimento` (the bank's
    // code for the title's instruction) is empty.
    void ConferirTituloRemessa400(const TTitulo& titulo, const std::optional<QString>& codigoMovimento) const;

protected:
    // The title's bank code as three digits (the empty code gives "000").
    static QString CodigoBancoDoTitulo(const TTitulo& titulo);

    // A bank that writes CNAB 400 only: a CNAB 240 remittance is refused ("O
    // arquivo remessa do banco %s - %s é gerado somente no layout CNAB400...");
    // True for laCNAB400, False (nothing to write) for laOutro.
    bool RemessaSomenteCnab400(const TRemessa& remessa) const;
    // A bank that reads CNAB 400 only: clears remessa.Titulos and sets
    // remessa.LayoutArquivo by the first line's size, refusing an empty file
    // ("O retorno está vazio..."), a CNAB 240 file ("O arquivo retorno do banco
    // %s - %s é lido somente no layout CNAB400...") and any other size
    // ("Tamanho de registro inválido: %d").
    void AbrirRetornoSomenteCnab400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const;

private:
    QString m_codigo;
};
