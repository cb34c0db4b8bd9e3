/*
 * Holds a forum address and treats an empty one as "no forum to show", which SDKManager::ShowForum
 * relies on.
 */
#pragma once

#include <string>

// A login platform's forum link.
class PlatformInfor {
public:
    explicit PlatformInfor(std::string forumUrl) : forumUrl(std::move(forumUrl)) {}
    bool IsShowForum() const { return !forumUrl.empty(); }
    const std::string& Geturl() const { return forumUrl; }

    std::string forumUrl;
};
