// Data-aware check box (a Boolean field) and plain-text memo (a Memo or
// String field), bound like the line edits (edit_dados.h): the clerk's change
// puts the table into edit state and writes through.
#pragma once

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <memory>

namespace ui {

class FonteDados;
class VinculoCampo;

class CaixaMarcarDados : public QCheckBox {
    Q_OBJECT
public:
    explicit CaixaMarcarDados(const QString& texto = {}, QWidget* parent = nullptr);
    CaixaMarcarDados(FonteDados& fonte, const QString& campo, const QString& texto, QWidget* parent = nullptr);
    ~CaixaMarcarDados() override;

    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

private:
    std::unique_ptr<VinculoCampo> m_vinculo;
};

class MemoDados : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoDados(QWidget* parent = nullptr);
    MemoDados(FonteDados& fonte, const QString& campo, QWidget* parent = nullptr);
    ~MemoDados() override;

    void ligar(FonteDados* fonte, const QString& campo);
    VinculoCampo& vinculo() const { return *m_vinculo; }

private:
    // On a String(n) column the text stops at n characters as the clerk types.
    void limitarAoCampo();

    std::unique_ptr<VinculoCampo> m_vinculo;
    bool m_mostrando = false;
};

} // namespace ui
