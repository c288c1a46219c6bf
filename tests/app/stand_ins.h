// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for the window's side effects: they record what the window asked for and answer the
// dialogs as a test sets them up.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/desktop_opener.h"
#include "platform/dialogs.h"
#include "platform/failure_reporter.h"

namespace wayquill::testing {

struct ShownBox {
    QString title;
    QString text;
};

class StandInDialogs final : public Dialogs {
  public:
    QStringList fileAnswers;  // next answers of the file dialog; an empty one or none is Cancel
    std::vector<FileDialogRequest> fileRequests;
    QStringList saveAnswers;  // the same for the file-save dialog
    std::vector<FileDialogRequest> saveRequests;
    QStringList folderAnswers;  // the same for the folder dialog
    std::vector<FileDialogRequest> folderRequests;
    std::vector<ShownBox> failures;
    std::vector<ShownBox> informations;
    FailureChoice failureAnswer = FailureChoice::Ignore;

    std::optional<QString> chooseOpenFile(QWidget*, const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        return nextAnswer(fileAnswers);
    }
    std::optional<QString> chooseSaveFile(QWidget*, const FileDialogRequest& request) override {
        saveRequests.push_back(request);
        return nextAnswer(saveAnswers);
    }
    std::optional<QString> chooseFolder(QWidget*, const FileDialogRequest& request) override {
        folderRequests.push_back(request);
        return nextAnswer(folderAnswers);
    }
    FailureChoice showFailure(QWidget*, const QString& title, const QString& text) override {
        failures.push_back({title, text});
        return failureAnswer;
    }
    void showInformation(QWidget*, const QString& title, const QString& text) override {
        informations.push_back({title, text});
    }
    void reset() { *this = StandInDialogs(); }

  private:
    static std::optional<QString> nextAnswer(QStringList& answers) {
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
};

struct ClipboardContents {
    std::string plain;
    std::string html;
};

class StandInClipboard final : public Clipboard {
  public:
    std::vector<ClipboardContents> writes;
    void setTexts(std::string_view plain, std::string_view html) override {
        writes.push_back({std::string(plain), std::string(html)});
    }
};

class StandInOpener final : public DesktopOpener {
  public:
    QStringList opened;
    void open(const QString& addressOrFolder) override { opened.append(addressOrFolder); }
};

// Records the messages of the failures the window reports and answers each as the test says.
class StandInFailureReporter final : public FailureReporter {
  public:
    std::vector<std::string> messages;
    FailureChoice answer = FailureChoice::Ignore;  // Ignore is OK

    bool reportFailure(std::string_view message) override {
        messages.emplace_back(message);
        return answer != FailureChoice::Abort;
    }
};

// The dialogs that the application object shows failures with; made once by the test program.
StandInDialogs& applicationDialogs();

}  // namespace wayquill::testing
