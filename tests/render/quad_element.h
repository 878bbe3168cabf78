/*
 * Test element that draws itself as two triangles through the global handler and records the last
 * click it was given.
 */
#pragma once

#include "render/GHandler.h"
#include "ui/GElement.h"

// A plain coloured rectangle covering position .. position + (width, height), wound
// counter-clockwise on screen; counts the clicks it receives.
struct QuadElement : GElement {
    QuadElement(float x, float y, float w, float h) {
        position = {x, y, 0.f};
        width = w;
        height = h;
    }
    void draw(GHandler& handler) override {
        gHandler.setDrawColor(colour.r, colour.g, colour.b, colour.a);
        drawShape(handler);
    }
    // Sets no colour, so a direct call uses the handler's current one. The two triangles share the
    // diagonal from top right to bottom left.
    void drawShape(GHandler&) override {
        const float x = position.x, y = position.y, w = width, h = height;
        gHandler.addVertex(x + w, y, 0.f);
        gHandler.addVertex(x, y, 0.f);
        gHandler.addVertex(x, y + h, 0.f);
        gHandler.addVertex(x + w, y, 0.f);
        gHandler.addVertex(x, y + h, 0.f);
        gHandler.addVertex(x + w, y + h, 0.f);
    }
    void onClickAt(GHandler&, bool right, bool pressed, int x, int y) override {
        ++clicks;
        lastRight = right;
        lastPressed = pressed;
        lastX = x;
        lastY = y;
    }
    int clicks = 0;
    bool lastRight = false, lastPressed = false;
    // Stays at -1 until the first click, in layer units after that.
    int lastX = -1, lastY = -1;
};
