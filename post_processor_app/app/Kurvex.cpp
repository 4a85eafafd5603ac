// The program Kurvex: the post-processor on its own.

#include "post_processor_app/KurvexStart.h"

int main(int argc, char ** argv) {
    return KurvexStart::run(argc, argv);
}
